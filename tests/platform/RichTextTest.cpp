/*
 * Pins how RichText splits a string with colour tags into runs of one colour each, and which hex
 * colours it accepts. Text outside a tag has no colour of its own (nullopt), and a malformed tag
 * stays in the output as ordinary text.
 */
#include "sdl/RichText.h"

#include <gtest/gtest.h>

namespace cardmath::sdl {
namespace {

constexpr TagColor kPink{0xff, 0x13, 0x9e, 0xff};
constexpr TagColor kBlue{0x00, 0x00, 0xff, 0x80};

TEST(RichText, ParsesRunsAndLeavesMalformedTagsVisible) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // In the nested row the inner close tag brings back the outer colour, so z is pink again. Tags
    // that take effect leave no characters in the runs.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", std::nullopt}}},
        {"a<color=#ff139eff>3</color>b", {{"a", std::nullopt}, {"3", kPink}, {"b", std::nullopt}}},
        {"<color=#FF139E>정답</color>", {{"정답", kPink}}},
        {"<color=#ff139eff>x<color=#0000ff80>y</color>z</color>",
         {{"x", kPink}, {"y", kBlue}, {"z", kPink}}},
        // Unclosed tag: colour runs to the end.
        {"<color=#ff139eff>open", {{"open", kPink}}},
        // Bad colour, stray close and plain '<' stay as text.
        {"<color=#zz0000>x</color>", {{"<color=#zz0000>x</color>", std::nullopt}}},
        {"1 < 2</color>", {{"1 < 2</color>", std::nullopt}}},
        {"<color=#ff139eff", {{"<color=#ff139eff", std::nullopt}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichText::Parse(c.text), c.runs) << c.text;
    }
}

TEST(RichText, HexColourNeedsSixOrEightDigits) {
    EXPECT_EQ(RichText::ParseHexColor("#ff139eff"), kPink);
    EXPECT_EQ(RichText::ParseHexColor("#0000FF80"), kBlue);
    // With six digits the alpha is filled in as ff, which makes this equal to the eight-digit
    // form.
    EXPECT_EQ(RichText::ParseHexColor("#ff139e"), kPink);
    for (const char* bad : {"ff139eff", "#ff13", "#ff139eff0", "#gg139eff", ""}) {
        EXPECT_FALSE(RichText::ParseHexColor(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace cardmath::sdl
