#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace cardmath::sdl {

// Opens fonts by name and pixel size and keeps the ones in use open. The default face covers
// Korean and Chinese; a font that cannot be found is logged once and replaced by it.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // name: empty or "default" for the default face, a font file path, or a family known to the
    // library ("NanumSquareRound"). Null only when no font at all can be opened.
    TTF_Font* Get(const std::string& name, int pixelSize);
    // The font file and face index used for an empty name, empty when none was found.
    const std::string& defaultPath() const { return m_defaultPath; }
    // Call once a frame: past kKeepOpen open fonts, closes those not used in the frame that
    // ended, longest unused first. Each holds its file and megabytes of face data, and a
    // resized window asks for sizes never seen before. Fonts are not held across frames.
    void EndFrame();
    static constexpr size_t kKeepOpen = 16;

private:
    struct Face {
        std::string path;
        int index = 0;
    };
    Face Resolve(const std::string& name) const;
    TTF_Font* Open(const Face& face, int pixelSize);

    std::string m_defaultPath;
    int m_defaultIndex = 0;
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };
    // A missing font's entries share the default font's TTF_Font.
    std::map<std::pair<std::string, int>, OpenFont> m_fonts;
    uint64_t m_frame = 0;
    std::set<std::string> m_reported;
    bool m_ttfInitialised = false;
};

}  // namespace cardmath::sdl
