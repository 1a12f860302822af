/*
 * Checks line breaking with a fixed-width measuring function instead of a font, so that the
 * expected breaks can be worked out by hand. Layout takes coloured runs, a width limit and the
 * measure, and returns lines made of runs. One test joins the runs of a line and compares plain
 * strings; the other looks at the runs themselves for colours and widths.
 */
#include "sdl/TextLayout.h"

#include <gtest/gtest.h>

namespace cardmath::sdl {
namespace {

// 10 pixels per character (code point), like a monospaced font.
int Mono(std::string_view s) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: 认 has three bytes but
    // counts once, so 认数数 measures 30.
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n * 10;
}

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string s;
        for (const auto& run : line.runs)
            s += run.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, BreaksLines) {
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one\ntwo", 0, {"one", "two"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"hello world again", 0, {"hello world again"}},
        {"hello world again", 110, {"hello world", "again"}},
        {"hello world again", 60, {"hello", "world", "again"}},
        // Korean breaks at spaces, Chinese between characters.
        {"사과 하나 배 둘", 50, {"사과 하나", "배 둘"}},
        {"认数数数加减", 30, {"认数数", "数加减"}},
        // A word wider than the box is cut where it overflows.
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
    };
    for (const auto& c : cases) {
        auto lines = TextLayout::Layout({{c.text, std::nullopt}}, c.maxWidth, Mono);
        EXPECT_EQ(Texts(lines), c.lines) << c.text << " @" << c.maxWidth;
        for (const auto& line : lines) {
            if (c.maxWidth > 0) {
                EXPECT_LE(line.width, c.maxWidth) << c.text;
            }
        }
    }
}

TEST(TextLayout, KeepsColoursAcrossBreaks) {
    TagColor pink{255, 19, 158, 255};
    // "3 + 4" is five characters, exactly 50, and still fits. The space at the break is dropped,
    // so the next line starts at "=".
    auto lines = TextLayout::Layout({{"3 + ", std::nullopt}, {"4 = 7", pink}}, 50, Mono);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].text, "3 + ");
    EXPECT_EQ(lines[0].runs[1], (TextRun{"4", pink}));
    EXPECT_EQ(lines[0].width, 50);
    ASSERT_EQ(lines[1].runs.size(), 1u);
    EXPECT_EQ(lines[1].runs[0], (TextRun{"= 7", pink}));
}

}  // namespace
}  // namespace cardmath::sdl
