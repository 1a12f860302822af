#include "DetectorFixture.h"
#include "engine/Texture2D.h"

namespace cardmath {
namespace {

using F = vision::CardFace;

class DetectorRestartTest : public DetectorFixture {};

// The calibration screen's orientation change: stop, then start again from the completion,
// while the worker is inside the recogniser. The new run must use the new calibration.
TEST_F(DetectorRestartTest, StopAndRestartMidDetectionTakesTheNewMapping) {
    ObjectDetector* detector = AddDetector();
    detector->isShowCorrectImage = true;
    pad().AddCard(F::Digit3, 105, 150);
    ASSERT_GT(FramesUntil(*detector, {3}), 0);

    engine::LifeAnchor owner;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Stop right after a new frame went to the worker, so it is mid-detection.
        const auto before = detector->detections();
        ASSERT_TRUE(FramesWhile([&] { return detector->detections() == before; }));
        harness().Step();
        bool restarted = false;
        engine::PlayerPrefs::SetFloat("jibie", round % 2 == 0 ? 1.6f : 1.1f);
        detector->StopCamAndStopDetect(engine::Bind(owner, [&] {
            restarted = true;
            detector->StartDetect();
        }));
        EXPECT_FALSE(detector->isDetecting());
        ASSERT_TRUE(FramesWhile([&] { return !restarted; }));
        pad().AddCard(round % 2 == 0 ? F::Digit5 : F::Digit6, 105, 60);
        EXPECT_GT(FramesUntil(*detector, {round % 2 == 0 ? 5 : 6, 3}), 0);
        EXPECT_EQ(detector->mDstImgWidth, round % 2 == 0 ? 768 : 528);
        EXPECT_EQ(detector->texDst->width(), detector->mDstImgWidth);
        pad().Clear();
        pad().AddCard(F::Digit3, 105, 150);
    }
}

TEST_F(DetectorRestartTest, DestroyedMidDetectionEndsItsWorker) {
    for (int round = 0; round < 3; ++round) {
        ObjectDetector* detector = AddDetector();
        detector->isShowCorrectImage = round == 1;
        pad().AddCard(F::Digit3, 105, 150);
        ASSERT_TRUE(FramesWhile([&] { return detector->detections() == 0; }));
        // A new frame in the worker's hands, then the scene goes.
        harness().Frames(round + 1);
        engine::Ref<ObjectDetector> ref(detector);
        engine::GameObject::Destroy(detector->gameObject());
        harness().Step();
        EXPECT_FALSE(ref);
        EXPECT_EQ(ObjectDetector::Instance(), nullptr);
        pad().Clear();
    }
}

}  // namespace
}  // namespace cardmath
