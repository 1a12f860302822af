// The recogniser's C functions given bad arguments: never a crash, never a write out of
// bounds, a count of 0.

#include "ReadCards.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace cardmath::vision {
namespace {

using test::UseCalibration;

// Differs from the counts and card codes expected here, so a slot that still holds it was not
// written.
constexpr int kCanary = 0x5a5a5a5a;

// Starts each test from a state that reads correctly: a rendered phone frame, the mapping that
// belongs to it and a result array full of canaries. A count of 0 then comes from the one argument
// the test spoils.
class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 1 and the 2 stand 32 mm apart and are read as the single number 12, so these five
        // cards give four codes.
        frame = PadSimulator(row).Render({{CardFace::Digit7, 40, 60, 0},
                                          {CardFace::Plus, 85, 60, 0},
                                          {CardFace::Digit1, 125, 60, 0},
                                          {CardFace::Digit2, 157, 60, 0},
                                          {CardFace::Dots3, 60, 150, 0}});
        UseCalibration(row);
        results.fill(kCanary);
    }

    // Slot 0 holds the count and the codes follow from slot 1. The capacity includes slot 0 and
    // must not exceed the array's 128 slots. If the call writes nothing, the value returned is
    // whatever slot 0 held before.
    int Detect(unsigned char* data, int w, int h, int capacity = 128) {
        DetectObjects(data, w, h, results.data(), 1, capacity, nullptr);
        return results[0];
    }

    CalibrationRow row = CalibrationRow::Phone();
    RgbFrame frame;
    std::array<int, 128> results{};
};

TEST_F(BadInputTest, ResultsNeverPassTheirCapacity) {
    // Five items on the pad: 7, +, 12, and the dots.
    ASSERT_EQ(Detect(frame.pixels.data(), frame.width, frame.height), 4);
    results.fill(kCanary);
    // Three slots hold the count and two codes, so the count is what was stored, 2, and not the 4
    // found.
    EXPECT_EQ(Detect(frame.pixels.data(), frame.width, frame.height, 3), 2);
    EXPECT_EQ(results[1], 7);
    EXPECT_EQ(results[2], -21);
    EXPECT_EQ(results[3], kCanary);
    results.fill(kCanary);
    // Room for the count alone, which must then be 0.
    EXPECT_EQ(Detect(frame.pixels.data(), frame.width, frame.height, 1), 0);
    EXPECT_EQ(results[1], kCanary);
    results.fill(kCanary);
    // Here even the count has no room. One fill serves all three rounds, because none of them may
    // write.
    for (int capacity : {0, -1, std::numeric_limits<int>::min()}) {
        Detect(frame.pixels.data(), frame.width, frame.height, capacity);
        EXPECT_EQ(results[0], kCanary) << "capacity " << capacity;
    }
    // There is no output to compare; the test passes if the call returns.
    DetectObjects(frame.pixels.data(), frame.width, frame.height, nullptr, 1, 128, nullptr);
}

TEST_F(BadInputTest, BadFramesReadNothing) {
    EXPECT_EQ(Detect(nullptr, frame.width, frame.height), 0);
    // The last two sizes claim far more pixels than the buffer holds, so they must be refused
    // before a pixel is read. The largest width times 2 rows times 3 bytes also exceeds a 32-bit
    // int.
    const std::array<std::pair<int, int>, 6> sizes = {{{0, 480},
                                                       {640, 0},
                                                       {-640, 480},
                                                       {640, -480},
                                                       {100000, 480},
                                                       {std::numeric_limits<int>::max(), 2}}};
    for (auto [w, h] : sizes) {
        // Refilled for each size, so that a stray write is reported with the size that caused it.
        results.fill(kCanary);
        EXPECT_EQ(Detect(frame.pixels.data(), w, h), 0) << w << "x" << h;
        EXPECT_EQ(results[1], kCanary);
    }
    // After all that the same mapping still reads a good frame.
    EXPECT_EQ(Detect(frame.pixels.data(), frame.width, frame.height), 4);
}

TEST_F(BadInputTest, FrameOfAnotherSizeThanTheMappingReadsNothing) {
    // The 1280 × 720 row's corners lie outside a 640 × 480 frame.
    UseCalibration(CalibrationRow::Tablet1280());
    EXPECT_EQ(Detect(frame.pixels.data(), frame.width, frame.height), 0);
    // A mapping that fits both sizes belongs to the first size it detects.
    UseCalibration(row);
    // This first detection ties the mapping to the small frame's size, so it must come before the
    // larger frame.
    ASSERT_EQ(Detect(frame.pixels.data(), frame.width, frame.height), 4);
    RgbFrame big = PadSimulator(CalibrationRow::Tablet1280()).Render({});
    EXPECT_EQ(Detect(big.pixels.data(), big.width, big.height), 0);
    // The refused frame must not have taken the mapping over: the first size still reads.
    EXPECT_EQ(Detect(frame.pixels.data(), frame.width, frame.height), 4);
}

TEST_F(BadInputTest, RefusedMappingsLeaveNoMappingBehind) {
    auto src = row.sourcePoints();
    auto dst = row.destinationPoints();
    // All four corners fall on the point (100, 100), which spans no area.
    std::array<float, 8> collapsed{};
    collapsed.fill(100);
    // Taken in order, the edge from (450, 0) to (160, 360) cuts the edge from (450, 480) to (160,
    // 120) at height 240.
    std::array<float, 8> crossed = {450, 0, 160, 360, 450, 480, 160, 120};  // a bow tie
    std::array<float, 8> notFinite = src;
    // Index 3 is the second corner's y; the other seven numbers stay good, so one bad value must
    // be enough for a refusal.
    notFinite[3] = std::numeric_limits<float>::quiet_NaN();
    struct Bad {
        const char* what;
        float* src;
        float* dst;
        int w, h;
    };
    // The entries point into the arrays above and own nothing. Each spoils one argument and keeps
    // the others valid. The huge height is 1048576 rows, over 2 GB for a view 528 wide at four
    // bytes a pixel.
    const Bad bad[] = {{"null source", nullptr, dst.data(), 528, 748},
                       {"null destination", src.data(), nullptr, 528, 748},
                       {"zero width", src.data(), dst.data(), 0, 748},
                       {"huge height", src.data(), dst.data(), 528, 1 << 20},
                       {"collapsed corners", collapsed.data(), dst.data(), 528, 748},
                       {"crossed corners", crossed.data(), dst.data(), 528, 748},
                       {"NaN corner", notFinite.data(), dst.data(), 528, 748}};
    for (const Bad& b : bad) {
        // Without a good mapping and a successful read in each round, a 0 below could be left over
        // from the refusal before it.
        UseCalibration(row);
        ASSERT_EQ(Detect(frame.pixels.data(), frame.width, frame.height), 4);
        SetAffineCorrectionParameters(b.src, b.dst, b.w, b.h);
        // A refusal must also drop the mapping that worked a moment ago, not fall back on it.
        EXPECT_EQ(Detect(frame.pixels.data(), frame.width, frame.height), 0) << b.what;
    }
}

TEST_F(BadInputTest, ShowDataHoldsTheUprightCorrectedView) {
    // Four bytes for each pixel of the view, plus four guard bytes that must still be 7 at the
    // end.
    std::vector<unsigned char> show(static_cast<size_t>(row.dstWidth()) * row.dstHeight() * 4 + 4,
                                    7);
    DetectObjects(frame.pixels.data(), frame.width, frame.height, results.data(), 1, 128,
                  show.data());
    ASSERT_EQ(results[0], 4);
    // The 7 card lies centred at (40, 60) mm: its thick band, 16 … 19 mm below the centre,
    // is dark in the view; the pad beside it is light, and alpha is opaque.
    const float px = static_cast<float>(row.dstWidth()) / PadSimulator::kPadWidth;
    // Turns pad millimetres into a byte of the row-by-row view; x and y share the scale taken from
    // the width.
    auto at = [&](float xMm, float yMm, int channel) {
        const int x = static_cast<int>(xMm * px), y = static_cast<int>(yMm * px);
        return show[(static_cast<size_t>(y) * row.dstWidth() + x) * 4 + channel];
    };
    // 77 mm is 17 mm below the card's centre, inside the band; 100 mm is 40 mm below it, on bare
    // pad above the dots card.
    EXPECT_LT(at(40, 77, 0), 90);
    EXPECT_GT(at(40, 100, 0), 180);
    EXPECT_EQ(at(40, 100, 3), 255);
    // Nothing written past the view.
    for (size_t i = show.size() - 4; i < show.size(); ++i)
        EXPECT_EQ(show[i], 7);
}

}  // namespace
}  // namespace cardmath::vision
