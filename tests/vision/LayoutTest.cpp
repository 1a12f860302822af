// Card layouts read end to end: simulated camera frames through the real recogniser.

#include "ReadCards.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace cardmath::vision {
namespace {

using test::ReadCards;
using F = CardFace;

struct Layout {
    std::string name;
    std::vector<PadCard> cards;
    std::vector<int> joined;    // isComNumbers 1
    std::vector<int> separate;  // isComNumbers 0
};

const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> all = {
        {"SevenPlusTwelve",
         {{F::Digit7, 40, 60, 0},
          {F::Plus, 85, 60, 0},
          {F::Digit1, 125, 60, 0},
          {F::Digit2, 157, 60, 0}},
         {7, -21, 12},
         {7, -21, 1, 2}},
        {"TouchingOneTwoThree",
         {{F::Digit1, 60, 100, 0}, {F::Digit2, 92.5f, 101, 1}, {F::Digit3, 125, 100, -1}},
         {123},
         {1, 2, 3}},
        {"DotCardFive", {{F::Dots5, 105, 150, 0}}, {-15}, {-15}},
        {"EverySymbolTurned",
         {{F::Plus, 30, 50, 90},
          {F::Minus, 80, 50, 180},
          {F::Times, 130, 50, 270},
          {F::Divide, 180, 50, 45},
          {F::Equals, 105, 120, 200}},
         {-21, -22, -23, -24, -25},
         {-21, -22, -23, -24, -25}},
        // 6 and 9 must never swap, whichever way they lie.
        {"SixAndNineUpsideDownAndSideways",
         {{F::Digit6, 40, 60, 180},
          {F::Digit9, 100, 60, 180},
          {F::Digit6, 160, 60, 90},
          {F::Digit9, 40, 140, 270},
          {F::Digit6, 105, 140, 135},
          {F::Digit9, 165, 140, -30}},
         {6, 9, 6, 9, 6, 9},
         {6, 9, 6, 9, 6, 9}},
        {"DotsOneToNine",
         {{F::Dots1, 30, 40, 0},
          {F::Dots2, 80, 40, 10},
          {F::Dots3, 130, 40, 100},
          {F::Dots4, 180, 40, 0},
          {F::Dots6, 30, 110, 0},
          {F::Dots7, 80, 110, 180},
          {F::Dots8, 130, 110, 0},
          {F::Dots9, 180, 110, 60}},
         {-11, -12, -13, -14, -16, -17, -18, -19},
         {-11, -12, -13, -14, -16, -17, -18, -19}},
        // Digits apart in a row, a digit touching a symbol, and a digit touching the one below
        // it: none of these join.
        {"NeighboursThatDoNotJoin",
         {{F::Digit4, 40, 50, 0},
          {F::Digit5, 90, 50, 0},
          {F::Digit8, 130, 50, 0},
          {F::Minus, 162.5f, 50, 0},
          {F::Digit1, 60, 150, 0},
          {F::Digit2, 60, 192.5f, 0}},
         {4, 5, 8, -22, 1, 2},
         {4, 5, 8, -22, 1, 2}},
        {"TwoRowsTopFirst",
         {{F::Digit3, 150, 60, 0},
          {F::Digit0, 60, 170, 0},
          {F::Digit5, 92.5f, 171, 0},
          {F::Equals, 60, 62, 0},
          {F::Dots2, 140, 172, 0}},
         {-25, 3, 5, -12},
         {-25, 3, 0, 5, -12}},
        {"EmptyPad", {}, {}, {}},
    };
    return all;
}

}  // namespace

// Short names for the device classes in test listings.
void PrintTo(const CalibrationRow& row, std::ostream* os) {
    *os << row.cameraWidth << "x" << row.cameraHeight << " jibie " << row.jibie;
}

namespace {

class LayoutTest : public ::testing::TestWithParam<CalibrationRow> {};

TEST_P(LayoutTest, ReadsCodesInReadingOrder) {
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        EXPECT_EQ(ReadCards(GetParam(), layout.cards, true), layout.joined);
        EXPECT_EQ(ReadCards(GetParam(), layout.cards, false), layout.separate);
    }
}

std::string DeviceName(const ::testing::TestParamInfo<CalibrationRow>& info) {
    static const char* const names[] = {"Phone", "Tablet1280", "Landscape", "Tablet640"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(DeviceClasses, LayoutTest,
                         ::testing::Values(CalibrationRow::Phone(), CalibrationRow::Tablet1280(),
                                           CalibrationRow::Landscape(),
                                           CalibrationRow::Tablet640()),
                         DeviceName);

TEST(LayoutTest, HandOnThePadAddsNoCard) {
    Perturbations p;
    p.hasHand = true;
    p.hand = {80, 110, 15};
    EXPECT_EQ(ReadCards(CalibrationRow::Phone(), {}, true, p), std::vector<int>{});
    EXPECT_EQ(ReadCards(CalibrationRow::Phone(), {{F::Digit7, 150, 50, 0}}, true, p),
              std::vector<int>{7});
}

TEST(LayoutTest, HandOverACardNeverMisreadsIt) {
    // Finger tips over the bottom of a card: the card may be missed while the hand is
    // there, but it must never read as another card.
    const CalibrationRow rows[] = {CalibrationRow::Phone(), CalibrationRow::Tablet1280(),
                                   CalibrationRow::Landscape()};
    int read = 0;
    for (int k = 0; k < 3; ++k) {
        const PadSimulator sim(rows[k]);
        test::UseCalibration(rows[k]);
        Perturbations p = Perturbations::Realistic(100 + k);
        p.hasHand = true;
        p.hand = {95.0f + 5 * k, 84.0f + 4 * k, 10.0f * k - 10};  // 3 … 11 mm over it
        for (CardFace face : AllCardFaces()) {
            RgbFrame frame = sim.Render({{face, 100, 200, 180.0f * (k % 2)}}, p);
            const std::vector<int> got = test::Read(frame, true);
            if (!got.empty()) {
                ++read;
                EXPECT_EQ(got, std::vector<int>{CardResultCode(face)}) << CardFaceName(face);
            }
        }
    }
    // Some are read despite the fingers, so the check above is not empty.
    EXPECT_GT(read, 10);
}

TEST(LayoutTest, TiltedDigitsJoinOnlyWhenTheirEdgesTouch) {
    // Both cards turned 10°: side by side with 1 mm between their edges they make one
    // number; 11 mm apart they are two, as they are when upright.
    const CalibrationRow row = CalibrationRow::Phone();
    EXPECT_EQ(ReadCards(row, {{F::Digit4, 60, 100, 10}, {F::Digit5, 91.5f, 100, 10}}, true),
              std::vector<int>{45});
    EXPECT_EQ(ReadCards(row, {{F::Digit4, 60, 100, 10}, {F::Digit5, 102, 100, 10}}, true),
              (std::vector<int>{4, 5}));
    EXPECT_EQ(ReadCards(row, {{F::Digit4, 60, 100, -10}, {F::Digit5, 102, 100, -10}}, true),
              (std::vector<int>{4, 5}));
}

TEST(LayoutTest, CornersOffByAFewPixelsStillRead) {
    Perturbations p;
    p.cornerError = 4;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        p.seed = seed;
        EXPECT_EQ(ReadCards(CalibrationRow::Phone(), Layouts()[0].cards, true, p),
                  Layouts()[0].joined);
    }
}

}  // namespace
}  // namespace cardmath::vision
