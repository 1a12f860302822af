/*
 * Keeps one open font per file and face index and resizes it on request. Get resolves a name to
 * such a key once, remembers it in m_names, and has Face find or open the font. The remembered key
 * outlives the font, so one closed by EndFrame is reopened at the next Get. m_frame numbers the
 * frames and stamps each use, which is how EndFrame recognises idle faces.
 */
#include "FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "SdlLog.h"

namespace cardmath::sdl {

namespace {

// Face index 1 of the Noto CJK collection is the Korean one (0 is Japanese); its Han
// glyphs also cover the Chinese labels.
struct Candidate {
    const char* path;
    int index;
};
constexpr Candidate kDefaults[] = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1},
    {"/usr/share/fonts/truetype/nanum/NanumSquareRoundR.ttf", 0},
    {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf", 0},
};
// Order matters: Resolve takes the first file whose name begins with the name asked for, so
// "NanumSquareRound" gives the R file rather than the B one.
constexpr Candidate kFamilies[] = {
    {"/usr/share/fonts/truetype/nanum/NanumSquareRoundR.ttf", 0},
    {"/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1},
};

}  // namespace

FontLibrary::FontLibrary() {
    m_ttfInitialised = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!m_ttfInitialised)
        SdlLog::Error(std::string("font engine unavailable: ") + TTF_GetError());
    // The first file that exists wins. It is not opened here, so an unreadable one shows up only
    // in Get.
    for (const auto& c : kDefaults) {
        if (std::filesystem::exists(c.path)) {
            m_defaultPath = c.path;
            m_defaultIndex = c.index;
            break;
        }
    }
    if (m_defaultPath.empty()) {
        SdlLog::Error(
            "no Korean font found (install fonts-noto-cjk or fonts-nanum); texts draw as boxes");
    }
}

FontLibrary::~FontLibrary() {
    // The faces close before the font engine does.
    m_faces.clear();
    if (m_ttfInitialised)
        TTF_Quit();
}

FontLibrary::FaceKey FontLibrary::Resolve(const std::string& name) const {
    if (name.empty() || name == "default")
        return {m_defaultPath, m_defaultIndex};
    for (const auto& c : kFamilies) {
        std::string stem = std::filesystem::path(c.path).stem().string();
        if (stem.starts_with(name))
            return {c.path, c.index};
    }
    // Any other name is taken as a file path, tested only when Face opens it.
    return {name, 0};
}

FontLibrary::OpenFace* FontLibrary::Face(const FaceKey& key, int pixelSize) {
    if (auto it = m_faces.find(key); it != m_faces.end())
        return &it->second;
    if (!m_ttfInitialised || key.first.empty())
        return nullptr;
    SdlPtr<TTF_Font> font(TTF_OpenFontIndex(key.first.c_str(), pixelSize, key.second));
    if (!font)
        return nullptr;
    // A map never moves its entries, so this pointer holds until the face is erased.
    return &(m_faces[key] = {std::move(font), pixelSize, m_frame});
}

TTF_Font* FontLibrary::Get(const std::string& name, int pixelSize) {
    if (pixelSize < 1)
        pixelSize = 1;
    auto named = m_names.find(name);
    if (named == m_names.end()) {
        FaceKey key = Resolve(name);
        // Opening the face is the test of the name. The outcome is remembered either way, so a
        // font that turns up later is not noticed.
        if (!Face(key, pixelSize) && !name.empty() && name != "default") {
            SdlLog::Warning("font '" + name + "' not found; using the default font");
            key = Resolve("");
        }
        named = m_names.emplace(name, key).first;
    }
    OpenFace* face = Face(named->second, pixelSize);
    if (!face)
        return nullptr;
    face->lastUsed = m_frame;
    // The stored size changes only on success, so a failed resize is tried again at the next Get.
    if (face->pixelSize != pixelSize && TTF_SetFontSize(face->font.get(), pixelSize) == 0)
        face->pixelSize = pixelSize;
    return face->font.get();
}

void FontLibrary::EndFrame() {
    // Faces used in the frame just ended carry this number and stay open, even when they exceed
    // kKeepOpen.
    const uint64_t ended = m_frame++;
    if (m_faces.size() <= kKeepOpen)
        return;
    std::vector<std::pair<uint64_t, FaceKey>> idle;
    for (const auto& [key, face] : m_faces) {
        if (face.lastUsed < ended)
            idle.emplace_back(face.lastUsed, key);
    }
    // Oldest use first: with six faces open and three idle since frames 3, 7 and 9, those from 3
    // and 7 close and four remain.
    std::sort(idle.begin(), idle.end());
    for (const auto& [lastUsed, key] : idle) {
        if (m_faces.size() <= kKeepOpen)
            break;
        m_faces.erase(key);
    }
}

}  // namespace cardmath::sdl
