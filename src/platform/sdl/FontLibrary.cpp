#include "FontLibrary.h"

#include <SDL_ttf.h>

#include <filesystem>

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
    // A missing font is an alias of the default one: close each font once.
    std::set<TTF_Font*> open;
    for (auto& [key, font] : m_fonts) {
        if (font)
            open.insert(font);
    }
    for (TTF_Font* font : open)
        TTF_CloseFont(font);
    if (m_ttfInitialised)
        TTF_Quit();
}

FontLibrary::Face FontLibrary::Resolve(const std::string& name) const {
    if (name.empty() || name == "default")
        return {m_defaultPath, m_defaultIndex};
    for (const auto& c : kFamilies) {
        std::string stem = std::filesystem::path(c.path).stem().string();
        if (stem.starts_with(name))
            return {c.path, c.index};
    }
    return {name, 0};
}

TTF_Font* FontLibrary::Open(const Face& face, int pixelSize) {
    if (!m_ttfInitialised || face.path.empty())
        return nullptr;
    return TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
}

TTF_Font* FontLibrary::Get(const std::string& name, int pixelSize) {
    if (pixelSize < 1)
        pixelSize = 1;
    auto key = std::make_pair(name, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    TTF_Font* font = Open(Resolve(name), pixelSize);
    if (!font && !name.empty() && name != "default") {
        if (m_reported.insert(name).second) {
            SdlLog::Warning("font '" + name + "' not found; using the default font");
        }
        font = Get("", pixelSize);
    }
    m_fonts[key] = font;
    return font;
}

}  // namespace cardmath::sdl
