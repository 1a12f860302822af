/*
 * Runs the self-starting detector variant against the virtual pad, in portrait with the phone row
 * and in landscape with its own row. AddVariant gives each detector a picture and a text to fill,
 * paced frames let the worker publish its list, and the tests then compare list, text, textures
 * and calibration with the cards laid down.
 */
#include "recognition/MyMathDetection.h"

#include "DetectorFixture.h"
#include "engine/RawImage.h"
#include "engine/Text.h"
#include "engine/Texture2D.h"

namespace cardmath {
namespace {

using vision::CalibrationRow;
using F = vision::CardFace;

class MyMathDetectionTest : public DetectorFixture {
protected:
    explicit MyMathDetectionTest(CalibrationRow row = CalibrationRow::Phone())
        : DetectorFixture({row}) {}

    MyMathDetection* AddVariant(bool portrait) {
        auto* object = engine::GameObject::Create("MyMathDetection");
        auto* detector = object->AddComponent<MyMathDetection>();
        detector->isShuPing = portrait;
        detector->imgWebCam = engine::GameObject::CreateUI("Cam")->AddComponent<engine::RawImage>();
        detector->resultText = engine::GameObject::CreateUI("Text")->AddComponent<engine::Text>();
        return detector;
    }
};

TEST_F(MyMathDetectionTest, StartsByItselfShowsBothPicturesAndPauses) {
    MyMathDetection* detector = AddVariant(true);
    EXPECT_EQ(MyMathDetection::Instance(), detector);
    EXPECT_EQ(ObjectDetector::Instance(), nullptr);  // courses never see it
    pad().AddCard(F::Digit7, 105, 150);
    pad().AddCard(F::Plus, 105, 60);
    // The list runs from smaller to larger y, so the plus at 60 comes before the seven at 150, and
    // the text gets one line per item.
    ASSERT_GT(FramesUntil(*detector, {-21, 7}), 0);
    EXPECT_EQ(detector->resultText->text(), "+\n7\n");
    ASSERT_TRUE(detector->texCamera);
    EXPECT_EQ(detector->texCamera->width(), 640);
    EXPECT_EQ(detector->imgWebCam->texture(), detector->texCamera);
    ASSERT_TRUE(detector->texDst);
    EXPECT_EQ(detector->texDst->width(), 528);

    // Paused: the list and the pictures freeze while the pad changes.
    detector->isPause = true;
    harness().Step();
    // Sampled one step after the pause was set, so a picture update from before it is not counted.
    const auto version = detector->texCamera->version();
    pad().Clear();
    harness().RunFor(0.01);
    // Twenty paced frames are about a third of a second of real time, in which an unpaused
    // detector would go on updating.
    for (int i = 0; i < 20; ++i)
        PacedFrame();
    EXPECT_EQ(detector->detectedResult.size(), 2u);
    EXPECT_EQ(detector->texCamera->version(), version);
    detector->isPause = false;
    EXPECT_GT(FramesUntil(*detector, {}), 0);
}

class LandscapeDetectionTest : public MyMathDetectionTest {
protected:
    LandscapeDetectionTest() : MyMathDetectionTest(CalibrationRow::Landscape()) {}
};

TEST_F(LandscapeDetectionTest, ItsOwnOrientationPicksTheRow) {
    GameInfoSet::isShuPing = true;  // the process-wide setting is not used
    MyMathDetection* detector = AddVariant(false);
    pad().AddCard(F::Digit2, 105, 150);
    ASSERT_GT(FramesUntil(*detector, {2}), 0);
    EXPECT_FLOAT_EQ(detector->jibie, 1.6f);
    // 480 × 1.6 = 768, where the phone's scale of 1.1 gives 480 × 1.1 = 528.
    EXPECT_EQ(detector->mDstImgWidth, 768);
    EXPECT_EQ(detector->srcPoints[0], 640);
}

}  // namespace
}  // namespace cardmath
