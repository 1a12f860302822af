/*
 * Drives the virtual pad's camera through its real delivery of frames and checks what comes out,
 * up to the cards the recogniser reads. Frames arrive over real time, so the tests note
 * frameCount(), change the pad or the playback, and wait for a higher count before they look.
 * Read() turns the newest frame into the recogniser's input, with the calibration of the row that
 * the test names.
 */
#include "platform/camera/VirtualPadCamera.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include <opencv2/core/utility.hpp>

#include "DigitRecognition.h"

namespace cardmath {
namespace {

using vision::CalibrationRow;
using vision::CardFace;

#if defined(__SANITIZE_THREAD__)
// OpenCV's own thread pool is not instrumented: its hand-offs read as races.
const bool kSerialOpenCv = (cv::setNumThreads(0), true);
#endif

// Waits (real time, bounded) until the capture has delivered more than `after` frames.
bool WaitForFrame(engine::CameraCapture& capture, std::uint64_t after) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The count must go past `after`, so a frame that was already there when the caller read the
    // count does not end the wait.
    while (capture.frameCount() <= after) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// What the real recogniser reads in the capture's newest frame, with the row's calibration.
std::vector<int> Read(engine::CameraCapture& capture, const CalibrationRow& row) {
    std::vector<std::uint8_t> rgba;
    // An empty list is a proper answer, meaning no cards. A missing frame therefore returns a
    // value that no expected list contains, and cannot pass for an empty pad.
    if (!capture.GetPixels(rgba))
        return {-1000};
    // The recogniser is given three bytes a pixel, so the alpha byte is dropped: 640 × 480 goes
    // from 1,228,800 bytes to 921,600.
    std::vector<std::uint8_t> rgb(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i < rgba.size() / 4; ++i)
        for (int c = 0; c < 3; ++c)
            rgb[3 * i + c] = rgba[4 * i + c];
    auto src = row.sourcePoints();
    auto dst = row.destinationPoints();
    // DetectObjects takes no calibration argument; the row reaches the recogniser through this
    // call, which has to come first.
    SetAffineCorrectionParameters(src.data(), dst.data(), row.dstWidth(), row.dstHeight());
    std::vector<int> result(128, 0);
    DetectObjects(rgb.data(), capture.width(), capture.height(), result.data(), 1, 128, nullptr);
    // The first slot holds the number of objects and their values follow: 3, 3, -21, 4 becomes {3,
    // -21, 4}. The iterators do not convert to int, so the braces pick the vector's range
    // constructor.
    return {result.begin() + 1, result.begin() + 1 + result[0]};
}

TEST(VirtualPadCameraTest, CardsLaidMovedAndRemovedReachTheRecogniser) {
    VirtualPadCamera camera;
    ASSERT_EQ(camera.devices().size(), 1u);
    auto capture = camera.Open(VirtualPadCamera::kDeviceName, 640, 480, 30);
    ASSERT_TRUE(capture);
    EXPECT_FALSE(capture->isPlaying());
    EXPECT_EQ(capture->width(), 0);  // nothing delivered yet
    capture->Play();
    ASSERT_TRUE(WaitForFrame(*capture, 0));
    EXPECT_TRUE(capture->isPlaying());
    EXPECT_EQ(capture->width(), 640);
    EXPECT_EQ(capture->height(), 480);
    const CalibrationRow row = CalibrationRow::Phone();
    EXPECT_TRUE(Read(*capture, row).empty());

    VirtualPad& pad = camera.pad();
    // Read before the cards are laid, so that the wait below asks for a frame later than the empty
    // one already checked.
    auto frames = capture->frameCount();
    pad.AddCard(CardFace::Digit3, 50, 100);
    const auto plus = pad.AddCard(CardFace::Plus, 105, 100);
    const auto four = pad.AddCard(CardFace::Digit4, 160, 100, 8);
    ASSERT_TRUE(WaitForFrame(*capture, frames));
    // The plus card comes back as -21, in its place between the digits.
    EXPECT_EQ(Read(*capture, row), (std::vector<int>{3, -21, 4}));

    // The four goes to a second row, turned upside down; the plus leaves.
    frames = capture->frameCount();
    ASSERT_TRUE(pad.MoveCard(four, 60, 200));
    ASSERT_TRUE(pad.TurnCard(four, 180));
    ASSERT_TRUE(pad.RemoveCard(plus));
    // The first removal used up this id, so a second one reports failure.
    EXPECT_FALSE(pad.RemoveCard(plus));
    ASSERT_TRUE(WaitForFrame(*capture, frames));
    EXPECT_EQ(Read(*capture, row), (std::vector<int>{3, 4}));
}

TEST(VirtualPadCameraTest, DeliversTheModeAskedForElseItsFirst) {
    // The order of the rows matters: 1920 × 1080 matches neither, so it gets the 640 × 480 of the
    // first row.
    VirtualPadCamera camera({CalibrationRow::Tablet640(), CalibrationRow::Tablet1280()});
    struct Case {
        int width, height, deliveredWidth, deliveredHeight;
    };
    for (const Case c :
         {Case{1280, 720, 1280, 720}, Case{640, 480, 640, 480}, Case{1920, 1080, 640, 480}}) {
        auto capture = camera.Open(VirtualPadCamera::kDeviceName, c.width, c.height, 30);
        ASSERT_TRUE(capture);
        capture->Play();
        ASSERT_TRUE(WaitForFrame(*capture, 0));
        EXPECT_EQ(capture->width(), c.deliveredWidth) << c.width;
        EXPECT_EQ(capture->height(), c.deliveredHeight) << c.width;
    }
    EXPECT_FALSE(camera.Open("Another Camera", 640, 480, 30));
}

TEST(VirtualPadCameraTest, PauseStopAndUnplug) {
    VirtualPadCamera camera;
    auto capture = camera.Open(VirtualPadCamera::kDeviceName, 640, 480, 60);
    capture->Play();
    ASSERT_TRUE(WaitForFrame(*capture, 0));

    capture->Pause();
    EXPECT_FALSE(capture->isPlaying());
    // Read after Pause, so that frames delivered up to then do not count against it.
    const auto paused = capture->frameCount();
    camera.pad().AddCard(CardFace::Digit1, 100, 100);
    // At the 60 frames a second asked for, 60 ms would have room for about three frames if the
    // pause did not hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(capture->frameCount(), paused);  // a paused camera delivers nothing new
    capture->Play();
    ASSERT_TRUE(WaitForFrame(*capture, paused));

    capture->Stop();
    EXPECT_FALSE(capture->isPlaying());
    EXPECT_EQ(capture->width(), 0);
    // The wait after the restart is measured from this count, so it does not depend on whether
    // Stop resets the counter.
    const auto stopped = capture->frameCount();
    capture->Play();  // the same frame again after a restart
    ASSERT_TRUE(WaitForFrame(*capture, stopped));

    camera.pad().SetPluggedIn(false);
    // The capture may take a moment to notice that the pad is gone, so this polls for up to five
    // seconds. The check after the loop tells a stop from a timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (capture->isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(capture->isPlaying());
    EXPECT_TRUE(camera.devices().empty());
    EXPECT_FALSE(camera.Open(VirtualPadCamera::kDeviceName, 640, 480, 30));
    camera.pad().SetPluggedIn(true);
    capture->Play();
    EXPECT_FALSE(capture->isPlaying());  // an unplugged capture stays stopped; open it again
}

}  // namespace
}  // namespace cardmath
