// Mappings changed from other threads while detections run.

#include "LetterRecognition.h"
#include "ReadCards.h"

#include <gtest/gtest.h>
#include <opencv2/core/utility.hpp>

#include <atomic>
#include <thread>

namespace cardmath::vision {
namespace {

TEST(ConcurrencyTest, MappingChangedWhileDetecting) {
    // OpenCV's worker pool is not built for the thread sanitizer and trips it on its own;
    // without the pool every OpenCV call runs on the calling thread, and the threads that
    // remain are ours.
    cv::setNumThreads(0);
    const CalibrationRow row = CalibrationRow::Phone();
    const std::vector<PadCard> cards = {{CardFace::Digit7, 40, 60, 0},
                                        {CardFace::Plus, 85, 60, 0},
                                        {CardFace::Digit1, 125, 60, 0},
                                        {CardFace::Digit2, 157, 60, 0}};
    RgbFrame frame = PadSimulator(row).Render(cards);
    std::vector<unsigned char> rgba(static_cast<size_t>(frame.width) * frame.height * 4, 255);
    for (size_t i = 0; i < static_cast<size_t>(frame.width) * frame.height; ++i)
        std::copy_n(&frame.pixels[i * 3], 3, &rgba[i * 4]);
    test::UseCalibration(row);

    // The setter alternates the true corners with corners 2 px to the left (still inside the
    // frame); both read the same cards.
    std::atomic<bool> done{false};
    std::thread setter([&] {
        auto src = row.sourcePoints();
        auto dst = row.destinationPoints();
        std::vector<unsigned char> view(static_cast<size_t>(row.dstWidth()) * row.dstHeight() * 4);
        for (int i = 0; !done.load(); ++i) {
            auto moved = src;
            for (size_t k = 0; k < moved.size(); k += 2)
                moved[k] -= static_cast<float>(i % 2) * 2.0f;
            SetAffineCorrectionParameters(moved.data(), dst.data(), row.dstWidth(),
                                          row.dstHeight());
            SetAffineCorrection(1, moved.data(), dst.data(), row.dstWidth(), row.dstHeight());
            AffineCorrectionImage(rgba.data(), frame.width, frame.height, 0, view.data(), 255, 255,
                                  255, 0);
        }
    });
    const std::vector<int> expected = {7, -21, 12};
    int wrong = 0;
    for (int i = 0; i < 20; ++i) {
        if (test::Read(frame, true) != expected)
            ++wrong;
    }
    done = true;
    setter.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace cardmath::vision
