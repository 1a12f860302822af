/*
 * Drives the detector from camera start to published list and checks what each change does to it:
 * cards moved, scale raised, camera unplugged or absent, component disabled, and settings stored
 * beforehand. Detection runs on a worker, so the tests change the pad or a setting and then step
 * paced frames until the list reads as expected or the frame bound is reached. Stored settings and
 * unplugged cameras are set up before the detector is added when the test is about start-up.
 */
#include "recognition/ObjectDetector.h"

#include "DetectorFixture.h"
#include "engine/LogCapture.h"
#include "engine/Texture2D.h"

namespace cardmath {
namespace {

using vision::CalibrationRow;
using F = vision::CardFace;

class ObjectDetectorTest : public DetectorFixture {};

TEST_F(ObjectDetectorTest, CardsOnThePadArePublishedAndFollowed) {
    ObjectDetector* detector = AddDetector();
    pad().AddCard(F::Digit3, 50, 100);
    pad().AddCard(F::Plus, 105, 100);
    const auto four = pad().AddCard(F::Digit4, 160, 100);
    // The three cards share y = 100, so the order comes from x: 50, 105, 160. The plus card has
    // code -21.
    const int first = FramesUntil(*detector, {3, -21, 4});
    ASSERT_GT(first, 0);
    const auto& list = detector->detectedResult;
    EXPECT_EQ(list[0].type, TargetObject::TargetObjectType::Number);
    EXPECT_EQ(list[1].type, TargetObject::TargetObjectType::Symbol);
    // A symbol's value is its negated code minus 20: 21 - 20 = 1 for plus.
    EXPECT_EQ(list[1].value, 1);
    EXPECT_EQ(list[2].str, "4");
    EXPECT_EQ(detector->nWebCamWidth, 640);
    EXPECT_EQ(detector->mDstImgWidth, 528);

    // The four is taken away, then the pad cleared.
    pad().RemoveCard(four);
    EXPECT_GT(FramesUntil(*detector, {3, -21}), 0);
    pad().Clear();
    EXPECT_GT(FramesUntil(*detector, {}), 0);

    // Touching digit cards read as one number only when joining is on.
    pad().AddCard(F::Digit1, 60, 170);
    // The cards are 32.5 apart in x and 1 in y; joined from left to right, 1 and 2 give 12.
    pad().AddCard(F::Digit2, 92.5f, 171);
    EXPECT_GT(FramesUntil(*detector, {12}), 0);
    // The pad stays as it is, so the switch alone must split 12 into 1 and 2 while detection goes
    // on.
    detector->isComNumbers = 0;
    EXPECT_GT(FramesUntil(*detector, {1, 2}), 0);
}

TEST_F(ObjectDetectorTest, RaisingTheScaleResizesTheWorkersBuffers) {
    // The corrected view is written into the worker's buffer while it is shown: raising the
    // scale from 1.1 to 1.9 makes it 912 × 1292, larger than the 528 × 748 buffer of the set-up.
    ObjectDetector* detector = AddDetector();
    detector->isShowCorrectImage = true;
    pad().AddCard(F::Digit7, 105, 150);
    // A first reading makes sure the worker has already used the small buffer before the size
    // changes.
    ASSERT_GT(FramesUntil(*detector, {7}), 0);
    detector->jibie = 1.9f;
    // The new size and texture must be there as soon as this call returns, with no frame in
    // between: 480 × 1.9 = 912 and 680 × 1.9 = 1292.
    detector->ApplyCalibration();
    EXPECT_EQ(detector->mDstImgWidth, 912);
    EXPECT_EQ(detector->mDstImgHeight, 1292);
    ASSERT_TRUE(detector->texDst);
    EXPECT_EQ(detector->texDst->width(), 912);
    const auto before = detector->detections();
    // Three further detections make the worker run with the larger size; the new card then shows
    // that it still reads correctly.
    ASSERT_TRUE(FramesWhile([&] { return detector->detections() < before + 3; }));
    pad().AddCard(F::Digit8, 105, 60);
    EXPECT_GT(FramesUntil(*detector, {8, 7}), 0);
}

TEST_F(ObjectDetectorTest, UnpluggedCameraSaysSoOnceAndEmptiesTheList) {
    ObjectDetector* detector = AddDetector();
    pad().AddCard(F::Digit5, 105, 150);
    ASSERT_GT(FramesUntil(*detector, {5}), 0);
    // Capture starts after the first reading, so the count covers only what unplugging causes.
    engine::LogCapture log;
    pad().SetPluggedIn(false);
    EXPECT_GT(FramesUntil(*detector, {}), 0);
    // Ten more frames without a camera would expose a warning that repeats each frame.
    harness().Frames(10);
    EXPECT_EQ(log.Count("stopped delivering frames", engine::LogLevel::Warning), 1) << log.Text();
    EXPECT_TRUE(detector->detectedResult.empty());
}

TEST_F(ObjectDetectorTest, NoCameraLogsOnceAndStopStillCompletes) {
    // Unplugged before the detector exists, so its start-up finds no camera at all.
    pad().SetPluggedIn(false);
    engine::LogCapture log;
    ObjectDetector* detector = AddDetector();
    harness().Frames(20);
    EXPECT_EQ(log.Count("no camera found", engine::LogLevel::Warning), 1) << log.Text();
    EXPECT_TRUE(detector->detectedResult.empty());
    EXPECT_EQ(detector->camera(), nullptr);

    int completed = 0;
    engine::LifeAnchor owner;
    detector->StopCamAndStopDetect(engine::Bind(owner, [&] { ++completed; }));
    // The completion must arrive within three frames although there is no camera to stop, and it
    // must run exactly once; a caller that restarts from it would otherwise wait forever or start
    // twice.
    harness().Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(detector->mTextureWidth, -1);
}

TEST_F(ObjectDetectorTest, DisableAndEnablePauseTheCameraNotTheWorker) {
    ObjectDetector* detector = AddDetector();
    pad().AddCard(F::Digit6, 105, 150);
    ASSERT_GT(FramesUntil(*detector, {6}), 0);
    ASSERT_TRUE(detector->camera());
    detector->set_enabled(false);
    harness().Step();
    // Disabling stops the camera from playing, but isDetecting stays true: the run is suspended,
    // not ended as StopCamAndStopDetect would do.
    EXPECT_FALSE(detector->camera()->isPlaying());
    EXPECT_TRUE(detector->isDetecting());
    detector->set_enabled(true);
    pad().AddCard(F::Digit9, 105, 60);
    // Reading a card laid after enabling shows that new frames reach the worker again.
    EXPECT_GT(FramesUntil(*detector, {9, 6}), 0);
    EXPECT_TRUE(detector->isDetecting());
}

TEST_F(ObjectDetectorTest, StoredCameraSizeOverridesTheClassDefault) {
    // Stored before the detector is added, so the values are there when it chooses its camera
    // size.
    engine::PlayerPrefs::SetInt("scrWidth", 1280);
    engine::PlayerPrefs::SetInt("scrHeight", 720);
    ObjectDetector* detector = AddDetector();
    // The wait ends at a first detection or a positive texture width, whichever comes first; no
    // card has to be read.
    ASSERT_TRUE(
        FramesWhile([&] { return detector->detections() == 0 && detector->mTextureWidth <= 0; }));
    EXPECT_EQ(detector->nWebCamWidth, 1280);
    EXPECT_EQ(detector->nWebCamHeight, 720);
}

TEST_F(ObjectDetectorTest, ABrokenStoredCalibrationReadsCardsWithTheClassDefault) {
    // Left by an earlier run (a demo start goes straight to a course, without the start
    // scene's clean slate).
    engine::PlayerPrefs::SetString("jibie", "big");
    // Text where a number belongs and a coordinate of five billion are two broken values, yet they
    // must give a single warning.
    engine::PlayerPrefs::SetFloat("Point1x", 5e9f);
    engine::LogCapture log;
    ObjectDetector* detector = AddDetector();
    pad().AddCard(F::Digit3, 105, 150);
    EXPECT_GT(FramesUntil(*detector, {3}), 0);
    EXPECT_EQ(log.Count("stored values are broken", engine::LogLevel::Warning), 1) << log.Text();
    EXPECT_FLOAT_EQ(detector->jibie, 1.1f);
    // The first coordinate is the default 450, not the stored one, so the broken value never
    // reaches the mapping.
    EXPECT_FLOAT_EQ(detector->srcPoints[0], 450);
}

class PortraitTabletTest : public DetectorFixture {
protected:
    // 768 × 1024 at 100 dpi: a 12.8-inch portrait tablet, whose camera gives only 640 × 480.
    PortraitTabletTest() : DetectorFixture({CalibrationRow::Tablet640()}, 100) {}
};

TEST_F(PortraitTabletTest, CameraAt640EndsWithTheStoredFallback) {
    ObjectDetector* detector = AddDetector();
    pad().AddCard(F::Digit3, 105, 150);
    ASSERT_GT(FramesUntil(*detector, {3}), 0);
    EXPECT_FALSE(detector->isShuPingPhoneOrPad);
    EXPECT_EQ(detector->nWebCamWidth, 640);
    EXPECT_EQ(detector->mDstImgWidth, 912);
    EXPECT_EQ(detector->mDstImgHeight, 1292);
    // The fallback is also written to the preferences, so the stored values must match the live
    // ones: width 480 × 1.9 = 912, scale 1.9.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("scrWidth"), 640);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("scrHeight"), 480);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("dstWidth"), 912);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("jibie"), 1.9f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Point1x"), 435);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("Point3y"), 370);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("img1"), 297);
}

class Tablet1280Test : public DetectorFixture {
protected:
    // The pad's camera offers both tablet rows here, so the detector has a choice that
    // PortraitTabletTest does not give it.
    Tablet1280Test()
        : DetectorFixture({CalibrationRow::Tablet640(), CalibrationRow::Tablet1280()}, 100) {}
};

TEST_F(Tablet1280Test, CameraAt1280UsesItsOwnRow) {
    ObjectDetector* detector = AddDetector();
    pad().AddCard(F::Digit4, 105, 150);
    ASSERT_GT(FramesUntil(*detector, {4}), 0);
    EXPECT_EQ(detector->nWebCamWidth, 1280);
    EXPECT_EQ(detector->mDstImgWidth, 912);
    // Four x, y corners in the 1280 × 720 picture: the side at x = 825 spans the full 720, the
    // side at x = 280 only 580 - 140 = 440.
    const std::array<float, 8> points = {825, 0, 825, 720, 280, 580, 280, 140};
    EXPECT_EQ(detector->srcPoints, points);
}

}  // namespace
}  // namespace cardmath
