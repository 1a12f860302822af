// The corrected-view library of the calibration screen.

#include "DigitRecognition.h"
#include "LetterRecognition.h"
#include "sim/PadSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace cardmath::vision {
namespace {

// Renders a simulated pad with two cards, passes the frame through the calibration screen's free
// functions and checks the buffers they write. SetUp turns the RGB frame into RGBA, then sets the
// mapping and the flip. Both settings live outside the fixture and outlast a test, so they are set
// afresh before each one. The tests then correct the frame into a view, compare it with the
// recogniser's own view or with a frame flipped by hand, or look for edges in the frame itself.
class LetterRecognitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        rgb = PadSimulator(row).Render(
            {{CardFace::Digit2, 60, 80, 0}, {CardFace::Times, 150, 200, 30}});
        // Filling with 255 also sets the alpha bytes; the loop below overwrites just the first
        // three bytes of each pixel.
        rgba.assign(static_cast<size_t>(rgb.width) * rgb.height * 4, 255);
        for (size_t i = 0; i < static_cast<size_t>(rgb.width) * rgb.height; ++i)
            std::copy_n(&rgb.pixels[i * 3], 3, &rgba[i * 4]);
        src = row.sourcePoints();
        dst = row.destinationPoints();
        // Needed for each test, because one test swaps in other corners and another clears the
        // mapping.
        SetAffineCorrection(1, src.data(), dst.data(), row.dstWidth(), row.dstHeight());
        SetFilpImage(0);
        view.assign(viewBytes(), 0);
    }

    size_t viewBytes() const { return static_cast<size_t>(row.dstWidth()) * row.dstHeight() * 4; }

    CalibrationRow row = CalibrationRow::Phone();
    RgbFrame rgb;
    std::vector<unsigned char> rgba;
    std::vector<unsigned char> view;
    std::array<float, 8> src{}, dst{};
};

TEST_F(LetterRecognitionTest, CorrectedViewMatchesTheRecognisersView) {
    AffineCorrectionImage(rgba.data(), rgb.width, rgb.height, 0, view.data(), 255, 255, 255, 0);
    // The recogniser takes its mapping through its own call; the same corners go to both, or the
    // two views could not be compared.
    SetAffineCorrectionParameters(src.data(), dst.data(), row.dstWidth(), row.dstHeight());
    std::vector<unsigned char> shown(viewBytes(), 0);
    int results[128];
    DetectObjects(rgb.pixels.data(), rgb.width, rgb.height, results, 1, 128, shown.data());
    // Stops here unless both cards were found, since results[0] holds the count.
    ASSERT_EQ(results[0], 2);
    // Both libraries show the same pad; interpolation may differ by a grey level or two.
    int worst = 0;
    // Steps pixel by pixel and compares three channels, so a difference in alpha does not count.
    for (size_t i = 0; i < view.size(); i += 4) {
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(view[i + c] - shown[i + c]));
    }
    // The limit applies to the worst single channel in the whole view, not to an average.
    EXPECT_LE(worst, 8);
}

TEST_F(LetterRecognitionTest, OutsideTheFrameIsTheBackgroundColour) {
    // Corners beyond the frame's left edge: the view's left part shows the background.
    std::array<float, 8> wide = {300, -100, 300, 580, -200, 480, -200, 0};
    // Replaces the mapping from SetUp; the destination corners stay the same.
    SetAffineCorrection(1, wide.data(), dst.data(), row.dstWidth(), row.dstHeight());
    AffineCorrectionImage(rgba.data(), rgb.width, rgb.height, 0, view.data(), 10, 20, 30, 40);
    // Byte offset of the bottom-left pixel: the last row's first column, at four bytes a pixel.
    const size_t corner = (static_cast<size_t>(row.dstHeight() - 1) * row.dstWidth()) * 4;
    EXPECT_EQ(std::vector<unsigned char>(view.begin() + corner, view.begin() + corner + 4),
              (std::vector<unsigned char>{10, 20, 30, 40}));
}

TEST_F(LetterRecognitionTest, FlipsCombine) {
    std::vector<unsigned char> plain(viewBytes()), flippedRows(viewBytes()), twice(viewBytes());
    AffineCorrectionImage(rgba.data(), rgb.width, rgb.height, 0, plain.data(), 255, 255, 255, 0);
    AffineCorrectionImage(rgba.data(), rgb.width, rgb.height, 1, flippedRows.data(), 255, 255, 255,
                          0);
    // Without this, a flip that did nothing would pass the equality checks below.
    EXPECT_NE(plain, flippedRows);
    // The global flip and the flip argument cancel out: with both at 1 the view equals the one
    // with both at 0.
    SetFilpImage(1);
    AffineCorrectionImage(rgba.data(), rgb.width, rgb.height, 1, twice.data(), 255, 255, 255, 0);
    EXPECT_EQ(plain, twice);
    // Flipping the frame by hand and correcting it gives the flipped correction.
    SetFilpImage(0);
    std::vector<unsigned char> upsideDown(rgba.size());
    const size_t stride = static_cast<size_t>(rgb.width) * 4;
    // Row y goes to height - 1 - y, so in a 480-row frame row 0 becomes row 479. The flip thus
    // acts on the camera frame before correction, not on the corrected view.
    for (int y = 0; y < rgb.height; ++y)
        std::copy_n(&rgba[y * stride], stride, &upsideDown[(rgb.height - 1 - y) * stride]);
    AffineCorrectionImage(upsideDown.data(), rgb.width, rgb.height, 0, twice.data(), 255, 255, 255,
                          0);
    EXPECT_EQ(flippedRows, twice);
}

TEST_F(LetterRecognitionTest, EdgesUseTheTwoColours) {
    // The result is written over the input frame, so rgba is read again below.
    DetectEdges(rgba.data(), rgb.width, rgb.height, 0, 50, 150, 1, 2, 3, 4, 200, 201, 202, 203);
    size_t edges = 0, others = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i] == 1 && rgba[i + 1] == 2 && rgba[i + 2] == 3 && rgba[i + 3] == 4)
            ++edges;
        else if (rgba[i] == 200 && rgba[i + 1] == 201 && rgba[i + 2] == 202 && rgba[i + 3] == 203)
            ++others;
    }
    // Every pixel must have been repainted in one of the two colours. One left alone would still
    // have alpha 255, which matches neither 4 nor 203.
    EXPECT_EQ(edges + others, rgba.size() / 4);
    EXPECT_GT(edges, 500u);  // the pad's outline and the two cards
    EXPECT_GT(others, edges * 10);
}

TEST_F(LetterRecognitionTest, LettersAndBadArgumentsAreHarmless) {
    // Filled with nines so that a written zero shows.
    int letters[4] = {9, 9, 9, 9}, colours[4] = {9, 9, 9, 9};
    DetectLetters(rgba.data(), rgb.width, rgb.height, letters, colours, 4);
    EXPECT_EQ(letters[0], 0);
    EXPECT_EQ(colours[0], 0);
    DetectLetters(nullptr, 0, 0, nullptr, nullptr, 4);
    // The calls below pass 0 for the colour, so anything they drew would replace the 77s.
    std::fill(view.begin(), view.end(), 77);
    AffineCorrectionImage(nullptr, rgb.width, rgb.height, 0, view.data(), 0, 0, 0, 0);
    AffineCorrectionImage(rgba.data(), 0, rgb.height, 0, view.data(), 0, 0, 0, 0);
    AffineCorrectionImage(rgba.data(), rgb.width, rgb.height, 0, nullptr, 0, 0, 0, 0);
    DetectEdges(nullptr, rgb.width, rgb.height, 0, 50, 150, 0, 0, 0, 0, 0, 0, 0, 0);
    SetAffineCorrection(0, nullptr, nullptr, 0, 0);  // clears the mapping
    // Every argument is good here; only the mapping is gone.
    AffineCorrectionImage(rgba.data(), rgb.width, rgb.height, 0, view.data(), 0, 0, 0, 0);
    EXPECT_TRUE(std::all_of(view.begin(), view.end(), [](unsigned char v) { return v == 77; }));
}

}  // namespace
}  // namespace cardmath::vision
