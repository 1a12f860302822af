/*
 * Feeds the detector from picture files instead of the virtual pad. The pad simulator renders card
 * layouts, WriteFrame saves them, and a ReplayCamera on that folder takes the pad's place before
 * the detector is added; each Advance must then change the published list.
 */
#include "platform/camera/ReplayCamera.h"

#include <filesystem>
#include <fstream>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "DetectorFixture.h"
#include "engine/LogCapture.h"
#include "sim/PadSimulator.h"

namespace cardmath {
namespace {

using F = vision::CardFace;

class ReplayCameraTest : public DetectorFixture {
protected:
    // Writes what the phone's camera sees of these cards as a frame file.
    void WriteFrame(const std::string& name, const std::vector<vision::PadCard>& cards) {
        // Static, so the simulator is built once and shared by later calls.
        static const vision::PadSimulator sim(vision::CalibrationRow::Phone());
        const vision::RgbFrame frame = sim.Render(cards);
        // This Mat only wraps the frame's pixels, so frame must outlive it. The constructor wants
        // a non-const pointer, but the conversion below only reads through it.
        cv::Mat rgb(frame.height, frame.width, CV_8UC3,
                    const_cast<std::uint8_t*>(frame.pixels.data()));
        cv::Mat bgr;
        // imwrite expects BGR; without the swap red and blue would trade places in the file.
        cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
        ASSERT_TRUE(cv::imwrite(m_dir + "/" + name, bgr));
    }
    std::string m_dir = harness().dataDir() + "/frames";
};

TEST_F(ReplayCameraTest, TheListFollowsTheSavedFrames) {
    std::filesystem::create_directories(m_dir);
    WriteFrame("frame-0.png", {{F::Digit3, 105, 150, 0}});
    WriteFrame("frame-1.jpg", {{F::Digit3, 105, 150, 0}, {F::Digit5, 105, 60, 0}});
    WriteFrame("frame-2.png", {});
    // A fourth file that is no picture: files() must still count three.
    std::ofstream(m_dir + "/notes.txt") << "not a frame";

    auto owned = std::make_unique<ReplayCamera>(m_dir, ReplayCamera::Options{0, false});
    // Ownership moves to the engine below, so this pointer is kept for calling Advance.
    ReplayCamera* camera = owned.get();
    ASSERT_EQ(camera->files().size(), 3u);
    UseCamera(std::move(owned));
    ObjectDetector* detector = AddDetector();
    EXPECT_GT(FramesUntil(*detector, {3}), 0);
    camera->Advance();
    EXPECT_GT(FramesUntil(*detector, {5, 3}), 0);
    camera->Advance();
    EXPECT_GT(FramesUntil(*detector, {}), 0);
    camera->Advance();  // the last frame stays
    harness().Frames(10);
    EXPECT_TRUE(detector->detectedResult.empty());
    EXPECT_TRUE(detector->camera()->isPlaying());
}

TEST_F(ReplayCameraTest, AnEmptyFolderIsNoCamera) {
    engine::LogCapture log;
    // The folder is never created. Each warning must come once, not once per frame.
    UseCamera(std::make_unique<ReplayCamera>(m_dir + "/missing"));
    ObjectDetector* detector = AddDetector();
    harness().Frames(10);
    EXPECT_EQ(log.Count("no PNG or JPEG frames", engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("no camera found", engine::LogLevel::Warning), 1);
    EXPECT_EQ(detector->camera(), nullptr);
    EXPECT_TRUE(detector->detectedResult.empty());
}

}  // namespace
}  // namespace cardmath
