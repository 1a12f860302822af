// Cards the camera only half makes out: the paper beyond a card's top in a shadow, so both
// short sides look dark; a card whose thin frame the camera loses, so it is never found.

#include "ReadCards.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace cardmath::vision {
namespace {

using F = CardFace;

// Camera pixel to pad millimetre for a row's own calibration (no corner error).
cv::Matx33d CameraToPad(const CalibrationRow& row) {
    const cv::Point2f pad[4] = {{0, 0},
                                {PadSimulator::kPadWidth, 0},
                                {PadSimulator::kPadWidth, PadSimulator::kPadHeight},
                                {0, PadSimulator::kPadHeight}};
    cv::Point2f camera[4];
    for (int i = 0; i < 4; ++i)
        camera[i] = {row.corners[i].x, row.corners[i].y};
    return cv::Matx33d(cv::getPerspectiveTransform(camera, pad));
}

// The camera pixel that shows the pad point (x, y).
const std::uint8_t* PixelAt(const RgbFrame& frame, const CalibrationRow& row, double x, double y) {
    const cv::Vec3d q = CameraToPad(row).inv() * cv::Vec3d(x, y, 1);
    const int cx = std::clamp(static_cast<int>(std::lround(q[0] / q[2])), 0, frame.width - 1);
    const int cy = std::clamp(static_cast<int>(std::lround(q[1] / q[2])), 0, frame.height - 1);
    return &frame.pixels[(static_cast<size_t>(cy) * frame.width + cx) * 3];
}

// Calls change(x, y, rgb) for every camera pixel with the pad point (x, y) it shows.
template <typename Change>
void ChangePixels(RgbFrame& frame, const CalibrationRow& row, Change change) {
    const cv::Matx33d toPad = CameraToPad(row);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const cv::Vec3d q = toPad * cv::Vec3d(x, y, 1);
            change(q[0] / q[2], q[1] / q[2],
                   &frame.pixels[(static_cast<size_t>(y) * frame.width + x) * 3]);
        }
    }
}

// A row of look-alike digit cards, upright and upside down, lit but for a shadow whose soft
// edge runs just above the upright cards' tops: beyond the top the paper is as dark as the
// band, and a card read upside down would be another digit.
TEST(HalfSeenCardTest, CardsBelowAShadowReadTheRightWayUp) {
    const F faces[] = {F::Digit3, F::Digit2, F::Digit5, F::Digit3, F::Digit2};
    int read = 0, total = 0;
    for (const CalibrationRow& row : {CalibrationRow::Phone(), CalibrationRow::Tablet640()}) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            std::vector<PadCard> cards;
            std::vector<int> codes;
            for (int c = 0; c < 5; ++c) {
                const F face = faces[(seed + static_cast<unsigned>(c)) % 5];
                cards.push_back({face, 30 + 37.0f * static_cast<float>(c), 110, 0});
                codes.push_back(CardResultCode(face));
            }
            Perturbations p = Perturbations::Harsh(seed, 1.3f);
            p.lightGradient = 0;
            p.shadow = 0;
            p.cornerError = 0;
            PadSimulator sim(row);
            RgbFrame frame = sim.Render(cards, p);
            ChangePixels(frame, row, [](double, double y, std::uint8_t* rgb) {
                const double gain = 1 - 0.55 * std::clamp((91.5 - y) / 3.0, 0.0, 1.0);
                for (int c = 0; c < 3; ++c)
                    rgb[c] = cv::saturate_cast<std::uint8_t>(rgb[c] * gain);
            });
            test::UseCalibration(row);
            const std::vector<int> got = test::Read(frame, false);
            ASSERT_TRUE(test::IsInOrderPart(got, codes))
                << "jibie " << row.jibie << ", seed " << seed;
            read += static_cast<int>(got.size());
            total += static_cast<int>(codes.size());
        }
    }
    EXPECT_GE(read, total * 8 / 10) << read << " of " << total;
}

// Paints a card's top and sides down to its band in the paper's colour, as a glare or a worn
// print loses them; with its face too, the whole card above the band.
void LoseFrame(RgbFrame& frame, const CalibrationRow& row, const PadCard& card, bool face) {
    constexpr float kSide =
        CardGeometry::kWidth / 2 - CardGeometry::kMargin - CardGeometry::kFrameSide / 2;
    constexpr float kTop =
        CardGeometry::kHeight / 2 - CardGeometry::kMargin - CardGeometry::kFrameSide / 2;
    constexpr float kBandTop =
        CardGeometry::kHeight / 2 - CardGeometry::kMargin - CardGeometry::kFrameBottom;
    constexpr float kReach = 2.2f;
    // The paper's colour where no card lies, between the pad's centre and its edge.
    std::uint8_t paper[3];
    std::copy_n(PixelAt(frame, row, 105, 200), 3, paper);
    ChangePixels(frame, row, [&](double x, double y, std::uint8_t* rgb) {
        const double dx = std::abs(x - card.x), dy = y - card.y;
        const bool inside = dx < kSide + kReach && dy > -kTop - kReach && dy < kBandTop;
        const bool side = std::abs(dx - kSide) < kReach && dy > -kTop - kReach && dy < kBandTop;
        const bool top = std::abs(dy + kTop) < kReach && dx < kSide + kReach;
        if (side || top || (face && inside))
            std::copy_n(paper, 3, rgb);
    });
}

// Three touching digit cards 4 5 2, the one at lost laid lostLower mm off the row and the
// others turned by turn degrees, in a soft, noisy frame.
RgbFrame RenderNumber(const CalibrationRow& row, int lost, float lostLower, float turn,
                      std::uint32_t seed, std::vector<PadCard>& cards) {
    const F faces[] = {F::Digit4, F::Digit5, F::Digit2};
    constexpr float kApart = CardGeometry::kWidth + 2.5f;
    cards.clear();
    for (int c = 0; c < 3; ++c) {
        const bool isLost = c == lost;
        cards.push_back({faces[c], 70 + kApart * static_cast<float>(c),
                         100 + (isLost ? lostLower : 0), isLost ? 0 : turn});
    }
    Perturbations p;
    p.seed = seed;
    p.blur = 1.0f;
    p.noise = 4;
    p.jpegQuality = 60;
    PadSimulator sim(row);
    return sim.Render(cards, p);
}

// A card whose thin frame the camera loses but whose band and face show is read from its band.
TEST(HalfSeenCardTest, ADigitWhoseThinFrameIsLostIsReadByItsBand) {
    int read = 0, total = 0;
    for (const CalibrationRow& row : {CalibrationRow::Phone(), CalibrationRow::Tablet1280(),
                                      CalibrationRow::Landscape(), CalibrationRow::Tablet640()}) {
        for (int lost = 0; lost < 3; ++lost) {
            std::vector<PadCard> cards;
            RgbFrame frame = RenderNumber(row, lost, 0, 0, 1, cards);
            LoseFrame(frame, row, cards[static_cast<size_t>(lost)], false);
            test::UseCalibration(row);
            const std::vector<int> got = test::Read(frame, true);
            EXPECT_TRUE(test::IsInOrderPart(got, {452}))
                << "jibie " << row.jibie << ", card " << lost << " lost: got "
                << ::testing::PrintToString(got);
            read += got == std::vector<int>{452};
            ++total;
        }
    }
    EXPECT_GE(read, total * 9 / 10) << read << " of " << total;
}

// When the face is lost with the frame, only the band shows: the number may go unread, but
// the digits beside the lost card must not be reported as numbers of their own. The lost card
// may lie a little off the row, its neighbours a little turned, as a child lays them.
TEST(HalfSeenCardTest, ADigitWhoseFrameIsLostLeavesItsNumberUnread) {
    struct Laying {
        float lostLower;  // mm
        float turn;       // degrees, of the cards beside the lost one
        std::uint32_t seeds;
    };
    for (const Laying laying : {Laying{0, 0, 2}, Laying{3.5f, 2.5f, 1}, Laying{-3.5f, -2.5f, 1}}) {
        for (const CalibrationRow& row :
             {CalibrationRow::Phone(), CalibrationRow::Tablet1280(), CalibrationRow::Landscape(),
              CalibrationRow::Tablet640()}) {
            for (int lost = 0; lost < 3; ++lost) {
                for (std::uint32_t seed = 1; seed <= laying.seeds; ++seed) {
                    std::vector<PadCard> cards;
                    RgbFrame frame =
                        RenderNumber(row, lost, laying.lostLower, laying.turn, seed, cards);
                    LoseFrame(frame, row, cards[static_cast<size_t>(lost)], true);
                    test::UseCalibration(row);
                    const std::vector<int> got = test::Read(frame, true);
                    EXPECT_TRUE(test::IsInOrderPart(got, {452}))
                        << "jibie " << row.jibie << ", card " << lost << " lost "
                        << laying.lostLower << " mm lower, seed " << seed << ": got "
                        << ::testing::PrintToString(got);
                }
            }
        }
    }
}

}  // namespace
}  // namespace cardmath::vision
