#include "scenes/DetectionScene.h"

#include "engine/Text.h"
#include "recognition/DetectorFixture.h"
#include "recognition/MyMathDetection.h"

namespace cardmath {
namespace {

using F = vision::CardFace;

class DetectionSceneTest : public DetectorFixture {};

TEST_F(DetectionSceneTest, ListsTheCardsAndItsButtonsPauseAndSave) {
    MyMathDetection* detector = DetectionScene::Build(true);
    pad().AddCard(F::Digit3, 50, 100);
    pad().AddCard(F::Plus, 105, 100);
    ASSERT_GT(FramesUntil(*detector, {3, -21}), 0);
    EXPECT_EQ(detector->resultText->text(), "3\n+\n");

    // Paused, the list stays while the pad is cleared; the caption says how to go on.
    ASSERT_TRUE(harness().Tap("Canvas/Buttons/BtnPause"));
    EXPECT_TRUE(detector->isPause);
    auto* pauseLabel = engine::GameObject::FindByPath("Canvas/Buttons/BtnPause/Text")
                           ->GetComponent<engine::Text>();
    EXPECT_EQ(pauseLabel->text(), "Go on");
    pad().Clear();
    for (int i = 0; i < 30; ++i)
        PacedFrame();
    EXPECT_EQ(detector->detectedResult.size(), 2u);
    ASSERT_TRUE(harness().Tap("Canvas/Buttons/BtnPause"));
    EXPECT_EQ(pauseLabel->text(), "Pause");
    EXPECT_GT(FramesUntil(*detector, {}), 0);

    // The save button starts the countdown on its own label.
    ASSERT_TRUE(harness().Tap("Canvas/Buttons/btnSave"));
    EXPECT_EQ(detector->saveButtonText->text(), "5");
}

}  // namespace
}  // namespace cardmath
