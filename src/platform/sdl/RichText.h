#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardmath::sdl {

// An 8-bit RGBA colour as the rich-text tag writes it.
struct TagColor {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const TagColor&) const = default;
};

// One stretch of text drawn in one colour; no colour means the text's own colour.
struct TextRun {
    std::string text;
    std::optional<TagColor> color;
    bool operator==(const TextRun&) const = default;
};

// Splits text with "<color=#rrggbbaa>…</color>" tags (also #rrggbb) into coloured runs.
// Tags nest; anything that is not a well-formed tag stays visible as plain text, so a
// typo in a content table shows up on screen instead of silently eating words.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // "#rrggbbaa" or "#rrggbb" (case-insensitive); none when malformed.
    static std::optional<TagColor> ParseHexColor(std::string_view hex);
};

}  // namespace cardmath::sdl
