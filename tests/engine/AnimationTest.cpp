/*
 * Checks keyframed clips played on a small hierarchy of objects. A clip holds tracks, each naming
 * a child by its path and one property to drive, and the Animation component samples them as
 * frames pass. The tests set apart the two ways a clip can end: one that runs out holds its last
 * pose and reports its name, while a stopped one goes back to the pose it had before. Track
 * sampling is also checked alone, without a frame loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "harness/Harness.h"

using namespace engine;

namespace {

// A rig of two parts: the body bobs up, the arm turns and comes back.
AnimationClip Wave() {
    // The paths start below the object that carries the Animation, so the rig needs a child Body
    // with a child Arm.
    AnimationClip clip{"wave", 1.0f, {}};
    // This is track 0, whose keys the looping test replaces by index, so the order of the two
    // tracks matters.
    clip.Track("Body", AnimatedProperty::LocalPosition, Ease::Linear).keys = {{0, {0, 0, 0}},
                                                                              {1, {0, 2, 0}}};
    clip.Track("Body/Arm", AnimatedProperty::LocalEulerAngles, Ease::Linear).keys = {
        {0, {0, 0, 0}}, {0.5f, {0, 0, 90}}, {1, {0, 0, 0}}};
    return clip;
}

}  // namespace

TEST(Animation, PlaysOnceHoldsTheEndAndReportsItOnce) {
    harness::Harness h({0.1});
    auto* rig = GameObject::Create("Rig");
    auto* body = GameObject::Create("Body", rig);
    auto* arm = GameObject::Create("Arm", body);
    auto* animation = rig->AddComponent<Animation>();
    animation->AddClip(Wave());
    std::vector<std::string> finished;
    animation->onFinished().AddListener([&](const std::string& name) { finished.push_back(name); });

    // An unknown name is refused and leaves nothing playing.
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_FALSE(animation->isPlaying());
    ASSERT_TRUE(animation->Play("wave"));
    // A quarter of the way the body is at 2 × 0.25 = 0.5, and the arm is halfway to its 0.5 s key,
    // at 45 degrees.
    h.RunFor(0.25);
    EXPECT_NEAR(body->transform().localPosition().y, 0.5, 1e-4);
    EXPECT_NEAR(arm->transform().localEulerAngles().z, 45, 1e-3);
    EXPECT_TRUE(animation->IsPlaying("wave"));
    // At 1.05 s the clip has run out, and the end values are exact rather than those of the last
    // frame before the end.
    h.RunFor(0.8);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(body->transform().localPosition().y, 2.0f);
    EXPECT_EQ(arm->transform().localEulerAngles().z, 0.0f);
    h.RunFor(1);
    EXPECT_EQ(finished, std::vector<std::string>{"wave"});
}

TEST(Animation, LoopsUntilStoppedAndStopRestoresTheSetUpPose) {
    harness::Harness h({0.1});
    auto* rig = GameObject::Create("Rig");
    auto* body = GameObject::Create("Body", rig);
    body->transform().set_localPosition({3, -1, 0});
    GameObject::Create("Arm", body);
    auto* animation = rig->AddComponent<Animation>();
    AnimationClip clip = Wave();
    // The keys begin at the pose the body was set up with, so the body swings between y -1 and 1
    // instead of jumping to the origin.
    clip.tracks[0].keys = {{0, {3, -1, 0}}, {1, {3, 1, 0}}};
    animation->AddClip(clip);
    int finished = 0;
    animation->onFinished().AddListener([&](const std::string&) { ++finished; });

    animation->Play("wave", true);
    h.RunFor(2.5);  // half way through the third round
    EXPECT_TRUE(animation->isPlaying());
    // 2.5 s is 0.5 s into the third round, halfway from -1 to 1.
    EXPECT_NEAR(body->transform().localPosition().y, 0, 1e-3);
    EXPECT_EQ(finished, 0);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->clipName(), "");
    EXPECT_EQ(body->transform().localPosition(), Vec3(3, -1, 0));
    // A stopped clip no longer writes to the pose, so it stays restored while frames go on.
    h.RunFor(1);
    EXPECT_EQ(body->transform().localPosition(), Vec3(3, -1, 0));
}

TEST(Animation, KeysOutsideTheirSpanHoldTheEndValues) {
    AnimationTrack track{
        "", AnimatedProperty::LocalScale, {{0.2f, {1, 1, 1}}, {0.4f, {2, 2, 2}}}, Ease::Linear};
    EXPECT_EQ(track.Sample(0), Vec3(1, 1, 1));
    // Halfway between the keys at 0.2 and 0.4, hence 1.5.
    EXPECT_NEAR(track.Sample(0.3f).x, 1.5, 1e-5);
    EXPECT_EQ(track.Sample(5), Vec3(2, 2, 2));
    // A track without keys gives a zero vector.
    EXPECT_EQ(AnimationTrack{}.Sample(1), Vec3());
}
