#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "RichText.h"

namespace cardmath::sdl {

// One laid-out line: its coloured runs and its width in pixels.
struct TextLine {
    std::vector<TextRun> runs;
    int width = 0;
};

// Breaks coloured runs into lines: at '\n', and, when maxWidth > 0, where a line would
// grow wider than maxWidth — after spaces, around Han and kana characters, and inside a
// word only when the word alone is too wide.
class TextLayout {
public:
    using Measure = std::function<int(std::string_view)>;
    static std::vector<TextLine> Layout(const std::vector<TextRun>& runs, int maxWidth,
                                        const Measure& measure);
};

}  // namespace cardmath::sdl
