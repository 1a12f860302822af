// The play scene is laid out for its orientation in the frame that builds it: what is drawn
// first and a tap aimed before the next frame see the same places as every later frame.
#include "PlaySceneFixture.h"

#include <array>

#include "courses/BackBtnAction.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace cardmath {
namespace {

class PlaySceneFit : public PlaySceneFixture, public ::testing::WithParamInterface<bool> {
protected:
    PlaySceneFit() : PlaySceneFixture(GetParam()) {}

    // Screen corners of the play area and the centre of the back button.
    std::array<float, 6> Places() {
        const auto area = scene().playArea->rectTransform()->GetWorldCorners();
        engine::Vec2 back{};
        EXPECT_TRUE(h().CenterOf(scene().back->gameObject()->FullPath(), back));
        return {area[0].x, area[0].y, area[2].x, area[2].y, back.x, back.y};
    }
};

TEST_P(PlaySceneFit, TheFrameThatBuildsTheSceneAlreadyHasTheFit) {
    Load(CourseType::NumRecog);
    h().Step();  // the scene is built at the end of this frame
    ASSERT_TRUE(scene().playArea && scene().back);
    const auto first = Places();
    h().Step();
    const auto later = Places();
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_NEAR(first[i], later[i], 0.01f) << "coordinate " << i;
    // The back button sits in the screen's top-left corner in both orientations.
    EXPECT_LT(first[4], 200);
    EXPECT_GT(first[5], (GetParam() ? 1024 : 768) - 150);
}

INSTANTIATE_TEST_SUITE_P(Orientations, PlaySceneFit, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace
}  // namespace cardmath
