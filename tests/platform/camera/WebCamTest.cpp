#include "platform/camera/OpenCvWebCam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "engine/LogCapture.h"
#include "platform/camera/WebCamLoader.h"
#include "recognition/DetectorFixture.h"
#include "sim/PadSimulator.h"

namespace cardmath {
namespace {

using F = vision::CardFace;

// Lines the library logs, as the app's loader would pass them on.
std::mutex g_linesMutex;
std::vector<std::string> g_lines;
void Collect(int, const char* line) {
    std::lock_guard lock(g_linesMutex);
    g_lines.emplace_back(line);
}
int Lines(const std::string& fragment) {
    std::lock_guard lock(g_linesMutex);
    int n = 0;
    for (const auto& l : g_lines)
        n += l.find(fragment) != std::string::npos;
    return n;
}

template <class Pred>
bool WaitFor(Pred pred, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Whether pixel x of the top row is the marker's red.
bool IsRed(const std::vector<std::uint8_t>& rgba, int x) {
    const std::uint8_t* p = &rgba[static_cast<std::size_t>(x) * 4];
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
}

// A short MJPEG video of what the phone's camera sees of these cards (OpenCV's own MJPEG
// writer: no codec package needed).
std::string WriteVideo(const std::string& dir, const std::vector<vision::PadCard>& cards,
                       int frames, double fps) {
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/pad.avi";
    const vision::PadSimulator sim(vision::CalibrationRow::Phone());
    const vision::RgbFrame frame = sim.Render(cards);
    cv::Mat rgb(frame.height, frame.width, CV_8UC3, const_cast<std::uint8_t*>(frame.pixels.data()));
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    // A marker in the top-left corner shows which way the frame is turned.
    cv::rectangle(bgr, cv::Rect(0, 0, 40, 40), cv::Scalar(0, 0, 255), cv::FILLED);
    cv::VideoWriter writer(path, cv::CAP_OPENCV_MJPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'),
                           fps, bgr.size());
    EXPECT_TRUE(writer.isOpened());
    for (int i = 0; i < frames; ++i)
        writer.write(bgr);
    return path;
}

class WebCamTest : public DetectorFixture {
protected:
    std::string m_video = WriteVideo(
        harness().dataDir() + "/video",
        {{F::Digit3, 50, 100, 0}, {F::Plus, 105, 100, 0}, {F::Digit4, 160, 100, 0}}, 30, 15);
};

TEST_F(WebCamTest, PlaysAVideoFileAtItsOwnSizeAndStopsAtItsEnd) {
    OpenCvWebCam webcam(false, &Collect, {m_video});
    ASSERT_EQ(webcam.devices().back().name, m_video);
    EXPECT_FALSE(webcam.Open("/dev/no-such-camera", 640, 480, 30));
    // Asked for 1280 × 720, the file gives 640 × 480 and says so.
    auto capture = webcam.Open(m_video, 1280, 720, 30);
    ASSERT_TRUE(capture);
    EXPECT_FALSE(capture->isPlaying());  // nothing opens before Play
    capture->Play();
    ASSERT_TRUE(WaitFor([&] { return capture->frameCount() > 0; }));
    EXPECT_TRUE(capture->isPlaying());
    EXPECT_EQ(capture->width(), 640);
    EXPECT_EQ(capture->height(), 480);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(capture->GetPixels(rgba));
    ASSERT_EQ(rgba.size(), 640u * 480 * 4);
    EXPECT_TRUE(IsRed(rgba, 0));  // the marker, top-left
    EXPECT_FALSE(IsRed(rgba, 639));
    EXPECT_EQ(Lines("delivers 640 x 480 (asked for 1280 x 720)"), 1);
    ASSERT_TRUE(WaitFor([&] { return !capture->isPlaying(); }));
    EXPECT_EQ(capture->frameCount(), 30u);
    EXPECT_EQ(Lines("\" ended"), 1);

    // The mirror flip turns it left to right: the marker is top-right.
    OpenCvWebCam flipped(true, &Collect, {m_video});
    auto mirrored = flipped.Open(m_video, 640, 480, 30);
    mirrored->Play();
    ASSERT_TRUE(WaitFor([&] { return mirrored->frameCount() > 0; }));
    ASSERT_TRUE(mirrored->GetPixels(rgba));
    EXPECT_FALSE(IsRed(rgba, 0));
    EXPECT_TRUE(IsRed(rgba, 639));
}

TEST_F(WebCamTest, APausedVideoGoesOnAtItsOwnRate) {
    OpenCvWebCam webcam(false, &Collect, {m_video});
    auto capture = webcam.Open(m_video, 640, 480, 30);
    capture->Play();
    ASSERT_TRUE(WaitFor([&] { return capture->frameCount() >= 3; }));
    capture->Pause();
    EXPECT_FALSE(capture->isPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a frame in hand lands
    const auto paused = capture->frameCount();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(capture->frameCount(), paused);
    // At 15 frames a second, 0.2 s after going on shows about 3 more frames, not the 15 of
    // the paused second at once.
    capture->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_GT(capture->frameCount(), paused);
    EXPECT_LE(capture->frameCount(), paused + 5);
}

TEST_F(WebCamTest, TheDetectorReadsTheVideoAndSaysOnceWhenItStops) {
    engine::LogCapture log;
    // Six seconds of video: a loaded machine may take a while before the detector reads it.
    const std::string video = WriteVideo(
        harness().dataDir() + "/long",
        {{F::Digit3, 50, 100, 0}, {F::Plus, 105, 100, 0}, {F::Digit4, 160, 100, 0}}, 90, 15);
    UseCamera(std::make_unique<OpenCvWebCam>(false, &Collect, std::vector<std::string>{video}));
    ObjectDetector::preferredWebCamName = video;  // rather than this machine's own cameras
    ObjectDetector* detector = AddDetector();
    EXPECT_GT(FramesUntil(*detector, {3, -21, 4}, 360), 0);
    EXPECT_EQ(detector->mWebCamName, video);
    // The video ends, then the camera is gone.
    EXPECT_GT(FramesUntil(*detector, {}, 600), 0);
    harness().Frames(5);
    EXPECT_EQ(log.Count("stopped delivering frames", engine::LogLevel::Warning), 1) << log.Text();
}

TEST(WebCamLoaderTest, LoadsTheLibraryOffTheCallersThread) {
    WebCamLoader loader(false);
    ASSERT_TRUE(WaitFor([&] { return loader.ready() || loader.failed(); }));
    EXPECT_TRUE(loader.ready());
    EXPECT_FALSE(loader.Open("/dev/no-such-camera", 640, 480, 30));

    engine::LogCapture log;
    WebCamLoader missing(false, "/nonexistent/libcardmath_webcam.so");
    ASSERT_TRUE(WaitFor([&] { return missing.failed(); }));
    EXPECT_TRUE(missing.devices().empty());
    EXPECT_FALSE(missing.Open("/dev/video0", 640, 480, 30));
    EXPECT_EQ(log.Count("cannot load", engine::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace cardmath
