#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardmath {

// The comma-separated lists and numbers written in the content tables.
class TextList {
public:
    // The entries of "a,b,,c," split at ",", trimmed, empty entries dropped.
    static std::vector<std::string> Split(std::string_view text);
    // A whole decimal number (optional sign), surrounding spaces allowed; none otherwise.
    static std::optional<int32_t> ToInt(std::string_view text);
    // A whole finite decimal number ("12", "-3.5", "1e2"), surrounding spaces allowed; none
    // otherwise (also for "inf" and "nan").
    static std::optional<float> ToFloat(std::string_view text);
    // "5" reads as 5; "3,6" draws a whole number from [3, 6); anything else reads as 0.
    static int32_t ReadCountOrRange(std::string_view text);
};

}  // namespace cardmath
