/*
 * Scans the text once from left to right, with a stack of open colours whose top colours the text
 * being read. Each '<' is either consumed with its tag or kept as a single character, so every
 * pass moves forward. A colour left unclosed lasts to the end of the text.
 */
#include "RichText.h"

#include "common/Hex.h"

namespace cardmath::sdl {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Joins text to the previous run when the colour is equal, so a '<' kept as text does not split a
// run. Empty text adds nothing.
void Append(std::vector<TextRun>& runs, std::string_view text, std::optional<TagColor> color) {
    if (text.empty())
        return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::string(text), color});
}

}  // namespace

std::optional<TagColor> RichText::ParseHexColor(std::string_view hex) {
    if (hex.size() != 7 && hex.size() != 9)
        return std::nullopt;
    if (hex[0] != '#')
        return std::nullopt;
    uint8_t channels[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four, so the short form keeps alpha 255:
    // "#ff8000" becomes 255, 128, 0, 255.
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int hi = HexDigitValue(hex[1 + i * 2]);
        int lo = HexDigitValue(hex[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channels[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return TagColor{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<TagColor> stack;
    auto current = [&]() -> std::optional<TagColor> {
        if (stack.empty())
            return std::nullopt;
        return stack.back();
    };
    size_t pos = 0;
    while (pos < text.size()) {
        size_t lt = text.find('<', pos);
        if (lt == std::string_view::npos) {
            Append(runs, text.substr(pos), current());
            break;
        }
        Append(runs, text.substr(pos, lt - pos), current());
        std::string_view rest = text.substr(lt);
        // A closing tag with no colour open fails this test and ends up as visible text.
        if (rest.starts_with(kClose) && !stack.empty()) {
            stack.pop_back();
            pos = lt + kClose.size();
            continue;
        }
        if (rest.starts_with(kOpen)) {
            size_t gt = rest.find('>');
            if (gt != std::string_view::npos) {
                auto color = ParseHexColor(rest.substr(kOpen.size(), gt - kOpen.size()));
                if (color) {
                    stack.push_back(*color);
                    // gt counts from the '<', not from the start of the text, so lt is added back.
                    pos = lt + gt + 1;
                    continue;
                }
            }
        }
        // Not a tag we know: keep the '<' as text.
        Append(runs, "<", current());
        // Only the '<' is passed over, so "<<color=#ff0000>" shows one '<' and then still opens
        // red.
        pos = lt + 1;
    }
    return runs;
}

}  // namespace cardmath::sdl
