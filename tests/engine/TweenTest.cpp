/*
 * Runs eases, tweens, paths and shakes against a simulated clock and checks the values at chosen
 * times. The number given to the harness is the frame length in seconds, so RunFor(0.5) at 0.1
 * advances five frames and the expected value can be worked out from the curve. Values in
 * mid-tween are compared with a tolerance, while end values are compared exactly, because a
 * finished tween must leave its target precisely on the end value.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/Tweens.h"
#include "harness/Harness.h"

using namespace engine;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on contiguous values with OutBounce last; a curve
    // added after that would not be tested.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
    // Out-quad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
    // Elastic out overshoots before it settles.
    float peak = 0;
    for (float t = 0; t < 1; t += 0.01f)
        peak = std::max(peak, EaseValue(Ease::OutElastic, t));
    EXPECT_GT(peak, 1.0f);
}

TEST(Tweens, TimingDefaultEaseAndExactEndValue) {
    harness::Harness h({0.1});
    auto* o = GameObject::Create("O");
    int completed = 0;
    // No ease is set, so this also fixes the default: out-quad gives 0.75 at half time, which is
    // 7.5 of 10.
    Tweens::Move(o, {10, 0, 0}, 1.0f).OnComplete(engine::Bind(o, [&] { ++completed; }));
    h.RunFor(0.5);
    EXPECT_NEAR(o->transform().position().x, 7.5, 1e-4);  // out-quad at t = 0.5
    h.RunFor(0.4);
    EXPECT_EQ(completed, 0);
    // Nine frames make 0.9 s; the tenth reaches the full second and completes the tween.
    h.Step();
    EXPECT_EQ(o->transform().position().x, 10.0f);
    EXPECT_EQ(completed, 1);
    // Running on shows that completion is not repeated and that the finished tween has left the
    // manager.
    h.RunFor(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(h.engine().tweens().count(), 0u);
}

TEST(Tweens, DelayReadsTheStartValueWhenItEnds) {
    harness::Harness h({0.1});
    auto* o = GameObject::Create("O");
    Tweens::Scale(o, 3.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    h.RunFor(0.3);
    // Changed during the delay, at 0.3 s of 0.5 s. Had the start value been read when the tween
    // was made, it would begin from 1.
    o->transform().set_localScale({2, 2, 2});
    h.RunFor(0.2);  // delay over: starts from 2
    h.RunFor(0.25);
    // Half of the 0.5 s has passed since the delay ended, so the scale is 2 + (3 - 2) * 0.5 = 2.5.
    EXPECT_NEAR(o->transform().localScale().x, 2.5, 1e-4);
    h.RunFor(0.25);
    EXPECT_EQ(o->transform().localScale(), Vec3(3, 3, 3));
}

TEST(Tweens, ElasticEndsExactlyOnTarget) {
    harness::Harness h({1.0 / 60});
    auto* o = GameObject::Create("O");
    Tweens::Scale(o, 0.5f, 0.2f).SetEase(Ease::OutElastic);
    h.RunFor(0.25);
    EXPECT_EQ(o->transform().localScale(), Vec3(0.5f, 0.5f, 0.5f));
}

TEST(Tweens, TimeScaleZeroFreezesScaledTweensOnly) {
    harness::Harness h({0.1});
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    Tweens::LocalMove(a, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Unscaled time ignores the time scale, so five frames still move this one half way.
    Tweens::LocalMove(b, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Time::set_timeScale(0);
    h.RunFor(0.5);
    // The time scale is static state, so it is put back before the test ends.
    Time::set_timeScale(1);
    EXPECT_EQ(a->transform().localPosition().x, 0.0f);
    EXPECT_NEAR(b->transform().localPosition().x, 0.5, 1e-5);
}

TEST(Tweens, KillStopsWithoutCompletingUnlessAsked) {
    harness::Harness h({0.1});
    auto* a = GameObject::Create("A");
    int completed = 0;
    auto handle =
        Tweens::Rotate(a, {0, 0, 90}, 1.0f).OnComplete(engine::Bind(a, [&] { ++completed; }));
    h.RunFor(0.3);
    handle.Kill();
    // The tween stays where it was stopped. At 0.3 s out-quad gives 1 - 0.7^2 = 0.51, about 45.9
    // of 90 degrees.
    const float frozen = a->transform().localEulerAngles().z;
    h.RunFor(1);
    EXPECT_EQ(a->transform().localEulerAngles().z, frozen);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(handle.IsActive());

    Tweens::Rotate(a, {0, 0, 180}, 1.0f).OnComplete(engine::Bind(a, [&] { ++completed; }));
    h.RunFor(0.3);
    // Killing with true jumps to the end value and runs the completion handler. The result is 1
    // because the earlier tween on this object was already killed.
    EXPECT_EQ(Tweens::Kill(a, true), 1);
    EXPECT_EQ(a->transform().localEulerAngles().z, 180.0f);
    EXPECT_EQ(completed, 1);
}

// Completion handlers that kill or start tweens during dispatch: each runs exactly once and
// the others are unaffected.
TEST(Tweens, CompletionDuringDispatchRunsEachOnce) {
    harness::Harness h({0.1});
    auto* o = GameObject::Create("O");
    std::vector<int> runs(3, 0);
    // Captured by reference because the first handler needs it before it is assigned below; no
    // handler runs until the first frame.
    TweenHandle third;
    Tweens::Wait(o, 0.1f).OnComplete(engine::Bind(o, [&] {
        ++runs[0];
        // The third tween is due in this same frame, so killing it here must stop a handler that
        // was about to run.
        third.Kill();
        Tweens::Wait(o, 0.1f).OnComplete(engine::Bind(o, [&] { ++runs[0]; }));
    }));
    Tweens::Wait(o, 0.1f).OnComplete(engine::Bind(o, [&] { ++runs[1]; }));
    third = Tweens::Wait(o, 0.1f).OnComplete(engine::Bind(o, [&] { ++runs[2]; }));
    h.Frames(5);
    // The first slot gets 2 from its own handler and the tween that handler started, the second
    // gets 1, and the killed third stays at 0.
    EXPECT_EQ(runs, (std::vector<int>{2, 1, 0}));
}

TEST(Tweens, PathsPassThroughTheirPoints) {
    const std::vector<Vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 3, 0}};
    // A linear path is measured by length: the legs are 1 and 3 long, so a quarter of the total 4
    // ends exactly on the second point.
    EXPECT_EQ(Tweens::PathPoint(points, PathType::Linear, 0.25f), Vec3(1, 0, 0));
    EXPECT_EQ(Tweens::PathPoint(points, PathType::Linear, 1.0f), Vec3(1, 3, 0));
    // The curved path gives each segment an equal share of t, so half of two segments is the
    // middle point. Measured by length it would lie further up.
    const Vec3 mid = Tweens::PathPoint(points, PathType::CatmullRom, 0.5f);
    EXPECT_NEAR(mid.x, 1, 1e-5);
    EXPECT_NEAR(mid.y, 0, 1e-5);

    harness::Harness h({0.1});
    auto* o = GameObject::Create("O");
    o->transform().set_position({-1, 0, 0});
    // The object's current position is the path's first point, so the three points are (-1, 0, 0),
    // (1, 0, 0) and (1, 2, 0), and half time lands on the middle one.
    Tweens::MovePath(o, {{1, 0, 0}, {1, 2, 0}}, 1.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    h.RunFor(0.5);
    EXPECT_NEAR(o->transform().position().x, 1, 1e-4);
    h.RunFor(0.5);
    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 0));
}

TEST(Tweens, ShakeScaleEndsOnTheOriginalScale) {
    harness::Harness h({1.0 / 60});
    auto* o = GameObject::Create("O");
    bool moved = false;
    Tweens::ShakeScale(o, 1.0f, 0.2f, 50);
    // Thirty frames cover 0.5 s of the one-second shake. The later 0.6 s takes it past the end,
    // where the original scale must be back exactly.
    for (int i = 0; i < 30; ++i) {
        h.Step();
        moved = moved || o->transform().localScale() != Vec3::one();
    }
    h.RunFor(0.6);
    EXPECT_TRUE(moved);
    EXPECT_EQ(o->transform().localScale(), Vec3::one());
}

TEST(Tweens, ShakeRandomnessLeansTheSwingsOffTheAxesAndStillEndsWhereItBegan) {
    // The short frames sample the swings closely; 200 of them cover about 0.83 s, so the shake is
    // still running when the loop ends.
    harness::Harness h({1.0 / 240});
    auto* straight = GameObject::Create("Straight");
    auto* leaning = GameObject::Create("Leaning");
    Tweens::ShakeScale(straight, 1.0f, 0.2f, 50);
    Tweens::ShakeScale(leaning, 1.0f, 0.2f, 50, 90);
    float straightSkew = 0, leaningSkew = 0;
    for (int i = 0; i < 200; ++i) {
        h.Step();
        const Vec3 a = straight->transform().localScale();
        const Vec3 b = leaning->transform().localScale();
        // A shake that moves x and y equally leaves no difference between them, whatever its size,
        // so the largest difference measures only the lean.
        straightSkew = std::max(straightSkew, std::abs(a.x - a.y));
        leaningSkew = std::max(leaningSkew, std::abs(b.x - b.y));
    }
    EXPECT_FLOAT_EQ(straightSkew, 0) << "without randomness both axes move together";
    EXPECT_GT(leaningSkew, 0.02f) << "with 90 degrees the swings lean apart";
    h.RunFor(0.5);
    EXPECT_EQ(leaning->transform().localScale(), Vec3::one());
}

TEST(Tweens, YoyoLoopsReturnToTheStart) {
    harness::Harness h({0.1});
    auto* o = GameObject::Create("O");
    int completed = 0;
    Tweens::LocalMove(o, {4, 0, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(engine::Bind(o, [&] { ++completed; }));
    h.RunFor(0.5);
    EXPECT_NEAR(o->transform().localPosition().x, 4, 1e-4);
    h.RunFor(0.3);
    // The way back is at 0.3 / 0.5 = 0.6, so x is 4 * (1 - 0.6) = 1.6.
    EXPECT_NEAR(o->transform().localPosition().x, 1.6, 1e-4);
    h.RunFor(0.2);
    EXPECT_EQ(o->transform().localPosition().x, 0.0f);
    EXPECT_EQ(completed, 1);
}

// Completion handlers reach for their target: once the target is gone (the object, or the
// component a UI tween drives while its object stays) the tween ends without completing.
TEST(Tweens, ATargetDestroyedMidTweenNeverCompletes) {
    harness::Harness h({0.1});
    // Pairs a way to start a tween with a way to destroy its target, so both kinds of target go
    // through the same checks.
    struct Case {
        const char* name;
        std::function<TweenHandle(Image*)> start;
        std::function<void(Image*)> destroy;
    };
    const Case cases[] = {
        {"object", [](Image* i) { return Tweens::Scale(i->gameObject(), 2.0f, 1.0f); },
         [](Image* i) { GameObject::Destroy(i->gameObject()); }},
        {"component", [](Image* i) { return Tweens::Fill(i, 0.0f, 1.0f); },
         [](Image* i) { GameObject::Destroy(i); }},
    };
    for (const auto& c : cases) {
        auto* image = GameObject::CreateUI("I")->AddComponent<Image>();
        float seen = -1;
        // Bound to the image, which is what keeps the handler from reading the image after it is
        // destroyed.
        auto handle = c.start(image).OnComplete(
            engine::Bind(image, [&seen, image] { seen = image->fillAmount(); }));
        h.RunFor(0.3);
        c.destroy(image);
        // Runs well past the tween's one second, so a handler that could still fire would have
        // done so.
        h.RunFor(1.5);
        EXPECT_EQ(seen, -1) << c.name;
        EXPECT_FALSE(handle.IsActive()) << c.name;
        EXPECT_EQ(h.engine().tweens().count(), 0u) << c.name;
    }
}

// An elastic or back ease goes past the target before it settles; the end value is exact.
TEST(Tweens, OvershootingEasesPassTheTargetThenEndOnIt) {
    harness::Harness h({1.0 / 60});
    for (Ease ease : {Ease::OutBack, Ease::OutElastic}) {
        auto* o = GameObject::Create("O");
        Tweens::Scale(o, 2.0f, 0.5f).SetEase(ease);
        float peak = 0;
        // Forty frames are about 0.67 s, enough for the 0.5 s tween to overshoot and finish.
        for (int i = 0; i < 40; ++i) {
            h.Step();
            peak = std::max(peak, o->transform().localScale().x);
        }
        // The scale travels from 1 to 2, so 2.05 asks for an overshoot of more than 5 percent of
        // the distance.
        EXPECT_GT(peak, 2.05f) << static_cast<int>(ease);
        EXPECT_EQ(o->transform().localScale(), Vec3(2, 2, 2)) << static_cast<int>(ease);
    }
}
