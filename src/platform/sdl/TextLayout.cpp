#include "TextLayout.h"

#include <optional>
#include <string>

#include "engine/Utf8.h"

namespace cardmath::sdl {

namespace {

struct Glyph {
    std::string utf8;
    std::optional<TagColor> color;
    char32_t code = 0;
};

std::vector<Glyph> Split(const std::vector<TextRun>& runs) {
    std::vector<Glyph> glyphs;
    for (const auto& run : runs) {
        for (const auto& c : engine::Utf8::Split(run.text))
            glyphs.push_back({std::string(c.bytes), run.color, c.code});
    }
    return glyphs;
}

// Han, kana and CJK punctuation break anywhere; Hangul breaks at spaces like Latin.
bool BreaksAround(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

std::vector<TextLine> TextLayout::Layout(const std::vector<TextRun>& runs, int maxWidth,
                                         const Measure& measure) {
    const std::vector<Glyph> glyphs = Split(runs);
    std::vector<TextLine> lines;

    auto build = [&](size_t begin, size_t end) {
        while (end > begin && glyphs[end - 1].code == ' ')
            --end;
        TextLine line;
        for (size_t i = begin; i < end; ++i) {
            if (!line.runs.empty() && line.runs.back().color == glyphs[i].color) {
                line.runs.back().text += glyphs[i].utf8;
            } else {
                line.runs.push_back({glyphs[i].utf8, glyphs[i].color});
            }
        }
        for (const auto& run : line.runs)
            line.width += measure(run.text);
        return line;
    };

    size_t start = 0;
    size_t breakAt = 0;  // a break before this glyph is allowed; only counts when > start
    for (size_t i = 0; i <= glyphs.size(); ++i) {
        if (i == glyphs.size() || glyphs[i].code == '\n') {
            lines.push_back(build(start, i));
            start = i + 1;
            breakAt = 0;
            continue;
        }
        if (i > start && (glyphs[i - 1].code == ' ' || BreaksAround(glyphs[i].code) ||
                          BreaksAround(glyphs[i - 1].code))) {
            breakAt = i;
        }
        while (maxWidth > 0 && i > start && build(start, i + 1).width > maxWidth) {
            size_t cut = breakAt > start ? breakAt : i;
            lines.push_back(build(start, cut));
            start = cut;
            while (start < i && glyphs[start].code == ' ')
                ++start;
            breakAt = 0;
        }
    }
    return lines;
}

}  // namespace cardmath::sdl
