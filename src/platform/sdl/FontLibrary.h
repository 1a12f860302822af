#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "SdlPtr.h"

namespace cardmath::sdl {

// Opens font faces by name and sets them to the pixel size asked for. Each face is read once
// and shared by all its sizes (the default face alone is a 20 MB collection). The default face
// covers Korean and Chinese; a font that cannot be found is logged once and replaced by it.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // name: empty or "default" for the default face, a font file path, or a family known to the
    // library ("NanumSquareRound"). Null only when no font at all can be opened. The font is
    // set to pixelSize until the next Get of the same face at another size: measure and draw
    // with it before asking for another size. The library owns the font; it stays open until
    // an EndFrame closes it as unused or the library goes.
    TTF_Font* Get(const std::string& name, int pixelSize);
    // The font file and face index used for an empty name, empty when none was found.
    const std::string& defaultPath() const { return m_defaultPath; }
    // Call once a frame: past kKeepOpen open faces, closes those not used in the frame that
    // ended, longest unused first.
    void EndFrame();
    static constexpr size_t kKeepOpen = 4;
    // How many faces are open (each holds its file).
    size_t openFaces() const { return m_faces.size(); }

private:
    using FaceKey = std::pair<std::string, int>;  // file path, face index
    FaceKey Resolve(const std::string& name) const;
    // The open face, opened at pixelSize when it is not; null when it cannot be opened.
    struct OpenFace;
    OpenFace* Face(const FaceKey& key, int pixelSize);

    std::string m_defaultPath;
    int m_defaultIndex = 0;
    struct OpenFace {
        SdlPtr<TTF_Font> font;
        int pixelSize = 0;
        uint64_t lastUsed = 0;
    };
    std::map<FaceKey, OpenFace> m_faces;
    // The face each name asked for stands for (a missing font: the default face).
    std::map<std::string, FaceKey> m_names;
    uint64_t m_frame = 0;
    bool m_ttfInitialised = false;
};

}  // namespace cardmath::sdl
