// Cards at the pad's border: a calibration a few pixels off moves the corrected view's border
// across their frames, yet the camera still sees them whole.

#include "ReadCards.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cardmath::vision {
namespace {

using F = CardFace;
constexpr float kW = PadGeometry::kWidth, kH = PadGeometry::kHeight;

// Cards whose outer edge lies gap millimetres inside each of the four borders, upright and
// upside down, away from the far corners (there the border is the camera's own).
std::vector<PadCard> AlongTheBorders(float gap) {
    const float x = 15 + gap, y = 20 + gap;
    return {{F::Digit6, 60, y, 180},     {F::Divide, 150, y, 0},       {F::Digit9, x, 130, 0},
            {F::Plus, kW - x, 130, 180}, {F::Digit1, x, 210, 180},     {F::Digit7, kW - x, 210, 0},
            {F::Dots4, 60, kH - y, 0},   {F::Equals, 150, kH - y, 180}};
}

TEST(EdgeCardTest, CardsTwoMillimetresFromTheBorderRead) {
    const std::vector<int> expected = {6, -24, 9, -21, 1, 7, -14, -25};
    const CalibrationRow rows[] = {CalibrationRow::Phone(), CalibrationRow::Tablet1280(),
                                   CalibrationRow::Landscape(), CalibrationRow::Tablet640()};
    for (const CalibrationRow& row : rows) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            Perturbations p;
            p.seed = seed;
            p.cornerError = 6;
            SCOPED_TRACE(testing::Message() << row.cameraWidth << "x" << row.cameraHeight
                                            << " jibie " << row.jibie << ", seed " << seed);
            EXPECT_EQ(test::ReadCards(row, AlongTheBorders(2), false, p), expected);
        }
    }
}

// Upside down along the near border, hanging over it onto the dark table: on the 640 × 480
// classes the camera sees the near edge at about half a pixel per millimetre in depth, so the
// frame's thin side beyond the border merges with the table and only the table bounds the card.
// A card may still go unread there, but never be read as another.
TEST(EdgeCardTest, CardsOverTheNearBorderBesideATableRead) {
    const std::vector<PadCard> cards = {{F::Digit2, 35, kH - 15, 180},
                                        {F::Digit7, 85, kH - 16, 178},
                                        {F::Dots3, 135, kH - 17, 182},
                                        {F::Times, 180, kH - 14, 180}};
    const std::vector<int> codes = {2, 7, -13, -23};
    int read = 0, total = 0;
    for (const CalibrationRow& row : {CalibrationRow::Phone(), CalibrationRow::Tablet640()}) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            const std::vector<int> got =
                test::ReadCards(row, cards, false, Perturbations::Realistic(seed));
            ASSERT_TRUE(test::IsInOrderPart(got, codes))
                << "jibie " << row.jibie << ", seed " << seed;
            read += static_cast<int>(got.size());
            total += static_cast<int>(codes.size());
        }
    }
    EXPECT_GE(read, total - 2) << read << " of " << total;
}

TEST(EdgeCardTest, CardsOffThePadOrOutOfSightAreNeverMisread) {
    const CalibrationRow row = CalibrationRow::Tablet1280();
    // Beside the pad, whole in the camera's sight: not laid for the answer.
    EXPECT_EQ(test::ReadCards(row, {{F::Digit5, 105, -22, 0}, {F::Digit3, 105, kH + 22, 0}}, false),
              std::vector<int>{});
    // Cut by the camera's own border at the far corners: read right or not at all, for every
    // face and however far it reaches out of sight.
    int read = 0;
    for (CardFace face : AllCardFaces()) {
        for (float out : {4.0f, 10.0f, 18.0f}) {
            const std::vector<int> got = test::ReadCards(row, {{face, 15 - out, 40, 0}}, false);
            if (!got.empty()) {
                ++read;
                EXPECT_EQ(got, std::vector<int>{CardResultCode(face)}) << CardFaceName(face);
            }
        }
    }
    // The nearest ones still show their whole frame and must be read.
    EXPECT_GE(read, kCardFaceCount);
}

}  // namespace
}  // namespace cardmath::vision
