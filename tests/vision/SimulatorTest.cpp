// The pad simulator: calibration geometry and reproducible frames.

#include "ReadCards.h"

#include <gtest/gtest.h>

namespace cardmath::vision {
namespace {

TEST(SimulatorTest, CorrectedSizeFollowsTheScale) {
    struct Case {
        CalibrationRow row;
        int w, h;
    };
    // The expected sizes are one 480 × 680 view at different scales: 768 / 480 = 1088 / 680 = 1.6
    // for the first row, 1.1 for the second and 1.9 for both tablet rows. A new scale for a row
    // must change both of its numbers here.
    const Case cases[] = {{CalibrationRow::Landscape(), 768, 1088},
                          {CalibrationRow::Phone(), 528, 748},
                          {CalibrationRow::Tablet1280(), 912, 1292},
                          {CalibrationRow::Tablet640(), 912, 1292}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.row.dstWidth(), c.w);
        EXPECT_EQ(c.row.dstHeight(), c.h);
        // Corner points as x, y pairs, clockwise from the top-left.
        EXPECT_EQ(c.row.destinationPoints(), (std::array<float, 8>{0, 0, float(c.w), 0, float(c.w),
                                                                   float(c.h), 0, float(c.h)}));
    }
}

TEST(SimulatorTest, SameSeedSameFrame) {
    PadSimulator sim(CalibrationRow::Landscape());
    const std::vector<PadCard> cards = {{CardFace::Digit3, 60, 60, 20},
                                        {CardFace::Dots7, 140, 150, 200}};
    Perturbations p = Perturbations::Realistic(11);
    p.hasHand = true;
    const RgbFrame a = sim.Render(cards, p);
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 480);
    EXPECT_EQ(a.pixels.size(), 640u * 480u * 3u);
    // The same simulator renders again, so state left over from the first call that alters the
    // picture would fail here too.
    EXPECT_EQ(sim.Render(cards, p).pixels, a.pixels);
    // Nothing but the seed differs now, so the change in pixels must come from it.
    p.seed = 12;
    EXPECT_NE(sim.Render(cards, p).pixels, a.pixels);
}

TEST(SimulatorTest, TheMirrorMapsThePadUprightOntoTheCorrectedView) {
    // Far-left corner first, far-right next, the child's edge last: a mirrored or upside-down
    // view would change the order.
    const std::vector<PadCard> cards = {{CardFace::Digit1, 100, 270, 0},
                                        {CardFace::Digit8, 185, 30, 0},
                                        {CardFace::Digit4, 25, 30, 0}};
    // The cards are listed as 1, 8, 4 but expected as 4, 8, 1: the codes must follow the places on
    // the pad, not the list.
    for (const CalibrationRow& row :
         {CalibrationRow::Phone(), CalibrationRow::Landscape(), CalibrationRow::Tablet1280()})
        EXPECT_EQ(test::ReadCards(row, cards, true), (std::vector<int>{4, 8, 1}));
}

}  // namespace
}  // namespace cardmath::vision
