/*
 * Checks the two characters that react to a right or wrong answer: where they stand, when they
 * slide in and out, what they say and when the callback fires. ResultCartoonController moves one
 * character from its home beyond the screen edge to its stage position, plays its animation and
 * voice, sends it home and then reports completion. The tests follow this on a simulated clock in
 * steps of 0.05 s. The last test drives a character's named animations directly through
 * CharacterAnimationController.
 */
#include "courses/visuals/CartoonCharacter.h"
#include "courses/visuals/CharacterAnimationController.h"
#include "courses/visuals/ResultCartoonController.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "harness/Harness.h"
#include "shell/GameInfoSet.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using engine::GameObject;

class CartoonTest : public ::testing::Test {
protected:
    CartoonTest() {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->set_orthographicSize(5);
        camera->gameObject()->set_tag("MainCamera");
        cartoon = ResultCartoonController::Create();
        owner = GameObject::Create("Course");
        h.Step();
    }
    // This flag is static and outlives the fixture, so it is set to true here for whichever test
    // runs next.
    ~CartoonTest() override { GameInfoSet::isShuPing = true; }
    engine::Callback<void()> Count() {
        // The callback is tied to owner, so destroying owner is enough to keep a pending
        // completion from being delivered.
        return engine::Bind(owner, [this] { ++completed; });
    }
    static float X(const engine::Ref<GameObject>& o) { return o->transform().position().x; }

    harness::Harness h{{0.05}};
    ResultCartoonController* cartoon = nullptr;
    GameObject* owner = nullptr;
    int completed = 0;
};

TEST_F(CartoonTest, StagePositionsStandWholeJustInsideTheEdgesAndHomesFollowTheOrientation) {
    // 768 x 1024 with half a height of 5 units: the edges are at -3.75 and 3.75. Each
    // character stands at least one unit inside its edge, and its arms, which reach further,
    // stay just inside it.
    const float wrongReach = CartoonCharacter::Reach(*cartoon->wrongCartoon);
    const float rightReach = CartoonCharacter::Reach(*cartoon->rightCartoon);
    ASSERT_GT(wrongReach, 1);
    ASSERT_GT(rightReach, 1);
    // The pair of bounds leaves a gap of less than 0.25 units between the outstretched arm and the
    // edge. With a reach above 1, the arms and not the one-unit rule decide the position.
    EXPECT_GT(cartoon->wrongCartoonPos.x - wrongReach, -3.75f);
    EXPECT_LT(cartoon->wrongCartoonPos.x - wrongReach, -3.5f);
    EXPECT_LT(cartoon->rightCartoonPos.x + rightReach, 3.75f);
    EXPECT_GT(cartoon->rightCartoonPos.x + rightReach, 3.5f);
    EXPECT_FLOAT_EQ(cartoon->wrongCartoonPos.y, -3.18f);
    EXPECT_EQ(cartoon->wrongCartoon->transform().localPosition(), engine::Vec3(-6, -3.18f, -5));
    EXPECT_EQ(cartoon->rightCartoon->transform().localPosition(), engine::Vec3(6, -3.32f, -5));
    // The homes move out from 6 to 9.7 units. With the screen's sides swapped, the edge would lie
    // at 5 × 1024 / 768 = 6.67 units, and a character at 6 would stand in view.
    cartoon->PlaceAtHome(false);
    EXPECT_EQ(cartoon->wrongCartoon->transform().localPosition(), engine::Vec3(-9.7f, -3.18f, -5));
    EXPECT_EQ(cartoon->rightCartoon->transform().localPosition(), engine::Vec3(9.7f, -3.32f, -5));
}

TEST_F(CartoonTest, ARightAnswerSlidesInActsSpeaksAndLeavesAfterFiveSeconds) {
    cartoon->PalyCartoonAnimation(true, Count());
    h.RunFor(0.25);
    auto* voice = cartoon->rightCartoon->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(voice->isPlaying());
    h.RunFor(0.1);
    ASSERT_TRUE(voice->isPlaying()) << "the line starts 0.3 s after the call";
    // rfind with position 0 is a prefix test: the clip must belong to the first part of the line,
    // while the rest of its name is left open.
    EXPECT_EQ(voice->clip()->name().rfind("Right1_", 0), 0u) << voice->clip()->name();
    h.RunFor(0.15);
    EXPECT_FLOAT_EQ(X(cartoon->rightCartoon), cartoon->rightCartoonPos.x);
    EXPECT_FLOAT_EQ(X(cartoon->wrongCartoon), -6) << "the other character stays home";
    h.Step();
    auto* animator = cartoon->rightCartoon->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->currentState(), "play");
    EXPECT_TRUE(cartoon->rightCartoon->GetComponent<engine::Animation>()->IsPlaying("play"));
    EXPECT_EQ(completed, 0);
    h.RunFor(4.4);  // 4.95 s
    EXPECT_FLOAT_EQ(X(cartoon->rightCartoon), cartoon->rightCartoonPos.x);
    // The clock goes from about 4.95 s, still on stage, to 5.55 s, already home, which leaves
    // about half a second for the slide out.
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(X(cartoon->rightCartoon), 6);
    // The end of the speech depends on the clips' lengths, so the test waits for completion with a
    // limit of 10 s instead of naming a moment. The voice source still holds its last clip then,
    // which shows that the third part was reached.
    ASSERT_TRUE(h.RunUntil([&] { return completed > 0; }, 10));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(voice->clip()->name().rfind("Right3_", 0), 0u) << "all three parts were said";
    h.Step();
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(cartoon->wrongCartoon->GetComponent<engine::Animator>()->currentState(), "idle");
    h.RunFor(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(CartoonTest, AWrongAnswerUsesTheLeftCharacterAndLeavesFromFourSeconds) {
    cartoon->PalyCartoonAnimation(false, Count());
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(X(cartoon->wrongCartoon), cartoon->wrongCartoonPos.x);
    EXPECT_FLOAT_EQ(X(cartoon->rightCartoon), 6);
    // This reaches about 3.95 s, just before the exit; 0.6 s later the character must be back at
    // -6.
    h.RunFor(3.45);
    EXPECT_FLOAT_EQ(X(cartoon->wrongCartoon), cartoon->wrongCartoonPos.x);
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(X(cartoon->wrongCartoon), -6);
    ASSERT_TRUE(h.RunUntil([&] { return completed > 0; }, 10));
}

TEST_F(CartoonTest, StoppedOrOrphanedFeedbackNeverCallsBack) {
    cartoon->PalyCartoonAnimation(true, Count());
    h.RunFor(1);
    cartoon->StopCartoon();
    h.RunFor(10);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(X(cartoon->rightCartoon), 6) << "sent home at once";

    cartoon->PalyCartoonAnimation(false, Count());
    // Only the callback's owner goes away; the controller stays and time runs on, so a completion
    // that ignored the owner would be counted.
    GameObject::Destroy(owner);
    h.RunFor(10);
    EXPECT_EQ(completed, 0);
}

TEST_F(CartoonTest, NamedAnimationsPlayShowTheCharacterAndStopToTheSetUpPose) {
    GameObject* guide = cartoon->rightCartoon.get();
    auto* controller = guide->GetComponent<CharacterAnimationController>();
    GameObject* arm = guide->Find("Rig/ArmR");
    // The resting angle has to be read before anything plays, because StopAnimation is later
    // compared with it exactly.
    const engine::Vec3 rest = arm->transform().localEulerAngles();
    // Hidden on purpose: PlayAnimation has to activate the character itself.
    guide->SetActive(false);
    controller->PlayAnimation("guankadonghua", false);
    EXPECT_TRUE(guide->activeSelf());
    h.RunFor(0.3);
    EXPECT_GT(arm->transform().localEulerAngles().z, rest.z + 90);
    h.RunFor(1.5);
    EXPECT_FALSE(guide->GetComponent<engine::Animation>()->isPlaying()) << "played once";
    // Each of these runs for 3 s and must still be playing under its own name. They start in turn
    // with no stop between them, so a new name also has to replace the one before.
    for (const char* looping : {"animation", "duihua", "idle", "play"}) {
        controller->PlayAnimation(looping, true);
        h.RunFor(3);
        EXPECT_TRUE(guide->GetComponent<engine::Animation>()->IsPlaying(looping)) << looping;
    }
    controller->StopAnimation();
    EXPECT_EQ(arm->transform().localEulerAngles(), rest);
    // The capture starts just before the unknown name is played, so a match has to come from that
    // call.
    engine::LogCapture log;
    controller->PlayAnimation("nonesuch", true);
    EXPECT_TRUE(log.Contains("nonesuch"));
}

}  // namespace
}  // namespace cardmath
