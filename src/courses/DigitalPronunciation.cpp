/*
 * Splits a number into its decimal digits and turns the last three into the names of the clips
 * that speak it.
 */
#include "courses/DigitalPronunciation.h"

#include <algorithm>

namespace cardmath {

std::vector<int32_t> DigitalPronunciation::GetNumbers(int32_t value) {
    std::vector<int32_t> digits;
    // A negative value is read by its magnitude; the courses never speak one.
    int64_t v = value < 0 ? -int64_t{value} : int64_t{value};
    // The test comes last so that 0 still yields one digit.
    do {
        digits.push_back(static_cast<int32_t>(v % 10));
        v /= 10;
    } while (v > 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::vector<std::string> DigitalPronunciation::GetPronunciation(int32_t number, bool isFollowUnit) {
    std::vector<int32_t> d = GetNumbers(number);
    // Only hundreds, tens and units are voiced: 1256 is read as 256.
    if (d.size() > 3)
        d.erase(d.begin(), d.end() - 3);
    std::vector<std::string> pieces;
    if (d.size() == 1) {
        pieces.push_back(d[0] == 2 && isFollowUnit ? "2-1" : std::to_string(d[0]));
    } else if (d.size() == 2) {
        // From 20 up, tens and units are separate clips and a zero unit is left out: 30 gives only
        // "30". Numbers from 10 to 19 are one clip each, such as "17".
        if (d[0] > 1) {
            pieces.push_back(std::to_string(d[0] * 10));
            if (d[1] != 0)
                pieces.push_back(std::to_string(d[1]));
        } else {
            pieces.push_back(std::to_string(10 * d[0] + d[1]));
        }
    } else {
        pieces.push_back(d[0] == 2 ? "200-1" : std::to_string(d[0] * 100));
        if (d[1] == 0 && d[2] == 0)
            return pieces;
        if (d[1] != 0) {
            // A ten inside a hundred has its own clip: 215 gives "200-1", "10-1", "5".
            pieces.push_back(d[1] == 1 ? "10-1" : std::to_string(d[1] * 10));
            if (d[2] != 0)
                pieces.push_back(std::to_string(d[2]));
        } else {
            // An empty tens place is spoken as zero: 305 gives "300", "0", "5".
            pieces.push_back("0");
            pieces.push_back(std::to_string(d[2]));
        }
    }
    return pieces;
}

}  // namespace cardmath
