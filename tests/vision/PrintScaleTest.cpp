// Cards printed larger or smaller than designed ("fit to page", 110 %), read through a
// calibration a few pixels off, while things of another size stay out.

#include "ReadCards.h"

#include <gtest/gtest.h>

namespace cardmath::vision {
namespace {

using F = CardFace;

// Twelve cards of one printed size in a grid, every kind of face, some upside down.
std::vector<PadCard> Grid(float scale) {
    std::vector<PadCard> cards;
    const F faces[] = {F::Digit6, F::Divide, F::Digit9, F::Plus,  F::Dots7,  F::Digit1,
                       F::Digit7, F::Equals, F::Dots3,  F::Times, F::Digit0, F::Minus};
    for (int i = 0; i < 12; ++i) {
        const float x = 35 + 70 * static_cast<float>(i % 3),
                    y = 45 + 70 * static_cast<float>(i / 3);
        cards.push_back(
            {faces[i], x, y, i % 4 == 3 ? 180.0f : 2.0f * static_cast<float>(i % 3), scale});
    }
    return cards;
}

std::vector<int> Codes(const std::vector<PadCard>& cards) {
    std::vector<int> out;
    for (const PadCard& c : cards)
        out.push_back(CardResultCode(c.face));
    return out;
}

TEST(PrintScaleTest, EveryPrintedSizeReadsThroughACalibrationOff) {
    const CalibrationRow rows[] = {CalibrationRow::Phone(), CalibrationRow::Tablet1280(),
                                   CalibrationRow::Landscape(), CalibrationRow::Tablet640()};
    for (float scale : {0.85f, 0.92f, 1.1f, 1.15f}) {
        for (const CalibrationRow& row : rows) {
            for (std::uint32_t seed = 1; seed <= 3; ++seed) {
                Perturbations p;
                p.seed = seed;
                p.cornerError = 6;
                SCOPED_TRACE(testing::Message()
                             << "scale " << scale << ", " << row.cameraWidth << "x"
                             << row.cameraHeight << " jibie " << row.jibie << ", seed " << seed);
                EXPECT_EQ(test::ReadCards(row, Grid(scale), false, p), Codes(Grid(scale)));
            }
        }
    }
}

TEST(PrintScaleTest, LargerCardsJoinAndSplitByTheirOwnSize) {
    // 115 % cards 2 mm apart make one number; 12 mm apart they are two.
    const CalibrationRow row = CalibrationRow::Tablet1280();
    const float w = 30 * 1.15f;
    EXPECT_EQ(test::ReadCards(
                  row, {{F::Digit4, 60, 100, 0, 1.15f}, {F::Digit2, 62 + w, 100, 0, 1.15f}}, true),
              std::vector<int>{42});
    EXPECT_EQ(test::ReadCards(
                  row, {{F::Digit4, 60, 100, 0, 1.15f}, {F::Digit2, 72 + w, 100, 0, 1.15f}}, true),
              (std::vector<int>{4, 2}));
}

TEST(PrintScaleTest, ThingsOfAnotherSizeAreNotCards) {
    const CalibrationRow row = CalibrationRow::Phone();
    // Alone, a card face at 1.6 × or half the size (a sticker, a postcard) reads as nothing.
    EXPECT_EQ(test::ReadCards(row, {{F::Digit3, 105, 120, 0, 1.6f}}, false), std::vector<int>{});
    EXPECT_EQ(test::ReadCards(row, {{F::Digit3, 105, 120, 0, 0.5f}}, false), std::vector<int>{});
    // Among a set of one size, a face a quarter larger is a stray.
    EXPECT_EQ(test::ReadCards(row,
                              {{F::Digit1, 40, 60, 0},
                               {F::Digit2, 105, 60, 0},
                               {F::Digit3, 170, 60, 0},
                               {F::Digit8, 105, 170, 0, 1.25f}},
                              false),
              (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace cardmath::vision
