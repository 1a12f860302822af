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
    for (auto& [key, entry] : m_fonts) {
        if (entry.font)
            open.insert(entry.font);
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
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        it->second.lastUsed = m_frame;
        return it->second.font;
    }
    TTF_Font* font = Open(Resolve(name), pixelSize);
    if (!font && !name.empty() && name != "default") {
        if (m_reported.insert(name).second) {
            SdlLog::Warning("font '" + name + "' not found; using the default font");
        }
        font = Get("", pixelSize);
    }
    m_fonts[key] = {font, m_frame};
    return font;
}

void FontLibrary::EndFrame() {
    const uint64_t ended = m_frame++;
    // Each open font with the last frame any of its names used it.
    std::map<TTF_Font*, uint64_t> open;
    for (const auto& [key, entry] : m_fonts) {
        if (entry.font)
            open[entry.font] = std::max(open[entry.font], entry.lastUsed);
    }
    if (open.size() <= kKeepOpen)
        return;
    std::vector<std::pair<uint64_t, TTF_Font*>> idle;
    for (const auto& [font, lastUsed] : open) {
        if (lastUsed < ended)
            idle.emplace_back(lastUsed, font);
    }
    std::sort(idle.begin(), idle.end());
    std::set<TTF_Font*> closing;
    for (const auto& [lastUsed, font] : idle) {
        if (open.size() - closing.size() <= kKeepOpen)
            break;
        closing.insert(font);
    }
    std::erase_if(m_fonts, [&](const auto& entry) { return closing.count(entry.second.font); });
    for (TTF_Font* font : closing)
        TTF_CloseFont(font);
}

}  // namespace cardmath::sdl
