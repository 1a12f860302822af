#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cardmath {

// How a number is cut into spoken clips: "Numbers1/" or "Numbers2/" + each piece.
class DigitalPronunciation {
public:
    // The decimal digits of a non-negative value, most significant first (0 gives 0).
    static std::vector<int32_t> GetNumbers(int32_t value);
    // The number pieces of the last three digits: "25" → "20", "5"; "256" → "200-1", "50",
    // "6"; "2" before a unit → "2-1".
    static std::vector<std::string> GetPronunciation(int32_t number, bool isFollowUnit);
};

}  // namespace cardmath
