/*
 * Checks how a number is cut into named speech pieces, and how it is split into digits with the
 * highest first.
 */
#include "courses/DigitalPronunciation.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using Pieces = std::vector<std::string>;

TEST(DigitalPronunciation, CutsNumbersIntoSpokenPieces) {
    struct Case {
        int32_t number;
        bool unit;
        Pieces pieces;
    };
    // The unit flag changes a lone 2 but not the 2 in 22. A ten after a hundred becomes "10-1", so
    // 115 is three pieces while 12 and 19 are one. An empty tens place is spoken when units
    // follow, as in 105, and digits above the hundreds are dropped: 1234 reads like 234.
    const Case cases[] = {
        {0, false, {"0"}},
        {2, true, {"2-1"}},
        {2, false, {"2"}},
        {7, true, {"7"}},
        {10, false, {"10"}},
        {12, false, {"12"}},
        {19, true, {"19"}},
        {20, false, {"20"}},
        {22, true, {"20", "2"}},
        {25, false, {"20", "5"}},
        {100, false, {"100"}},
        {105, false, {"100", "0", "5"}},
        {110, false, {"100", "10-1"}},
        {115, false, {"100", "10-1", "5"}},
        {200, false, {"200-1"}},
        {256, false, {"200-1", "50", "6"}},
        {340, true, {"300", "40"}},
        {1234, false, {"200-1", "30", "4"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DigitalPronunciation::GetPronunciation(c.number, c.unit), c.pieces)
            << c.number << (c.unit ? " with unit" : "");
}

TEST(DigitalPronunciation, DigitsMostSignificantFirst) {
    EXPECT_EQ(DigitalPronunciation::GetNumbers(0), (std::vector<int32_t>{0}));
    EXPECT_EQ(DigitalPronunciation::GetNumbers(907), (std::vector<int32_t>{9, 0, 7}));
}

}  // namespace
}  // namespace cardmath
