// The first calls a process makes, before any mapping exists. Its own executable, so no other
// test has set a mapping yet.

#include "DigitRecognition.h"
#include "LetterRecognition.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FreshStateTest, NothingIsReadOrDrawnBeforeAMapping) {
    std::vector<unsigned char> rgb(640 * 480 * 3, 200), rgba(640 * 480 * 4, 200);
    int results[128];
    results[0] = 99;
    results[1] = 99;
    std::vector<unsigned char> view(528 * 748 * 4, 5);
    DetectObjects(rgb.data(), 640, 480, results, 1, 128, view.data());
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 99);
    AffineCorrectionImage(rgba.data(), 640, 480, 0, view.data(), 255, 255, 255, 0);
    EXPECT_EQ(view, std::vector<unsigned char>(528 * 748 * 4, 5));
}

}  // namespace
