/*
 * Drives coroutines, delayed calls and one tween through simulated frames and checks when each
 * resumes, in what order, and what ends it early. Most routines belong to an empty component,
 * since starting, stopping and cancelling all go through the owner. Progress is recorded in local
 * variables that the routines hold by reference, so these must outlive the routine. Several tests
 * end by asking the engine's schedulers for their counts, which must be 0 once everything has
 * finished, been stopped or lost its owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/DelayedCalls.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/Tweens.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
// Has no behaviour of its own: it is an owner for routines and calls.
class Host : public Component {};

// The length of the log tells how far the routine got: 1 when started, 2 after the wait, 3 when it
// has ended a frame later.
Routine Waits(std::vector<std::string>& log, double seconds, bool realtime) {
    log.push_back("begin");
    if (realtime)
        co_await WaitSecondsRealtime{seconds};
    else
        co_await WaitSeconds{seconds};
    log.push_back("after wait");
    co_await NextFrame{};
    log.push_back("next frame");
}

// Adds one step after a frame and another half a second later, so the count shows where a run
// stands.
Routine Child(int& steps) {
    co_await NextFrame{};
    ++steps;
    co_await WaitSeconds{0.5};
    ++steps;
}

Routine Parent(int& steps, bool& done) {
    co_await Child(steps);
    co_await Child(steps);
    done = true;
}

// Waits a frame before throwing, so the exception comes up while the scheduler resumes the routine
// and not inside StartCoroutine.
Routine Fails() {
    co_await NextFrame{};
    throw std::runtime_error("routine failure");
}
}  // namespace

TEST(Routines, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
    harness::Harness h;  // 60 frames per second
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartCoroutine(Waits(log, 0.1, false));
    EXPECT_EQ(log, std::vector<std::string>{"begin"});  // runs to its first wait at once
    h.Frames(5);                                        // t = 0.0833
    EXPECT_EQ(log.size(), 1u);
    h.Frames(1);  // t = 0.1
    EXPECT_EQ(log.back(), "after wait");
    h.Frames(1);
    EXPECT_EQ(log.back(), "next frame");
    EXPECT_EQ(h.engine().routines().count(), 0u);
}

TEST(Routines, TimeScaleZeroStopsScaledWaitsButNotUnscaledOnes) {
    harness::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> scaled, unscaled;
    host->StartCoroutine(Waits(scaled, 1.0, false));
    host->StartCoroutine(Waits(unscaled, 1.0, true));
    // Set after both routines began, so the scale has to act on waits already under way.
    Time::set_timeScale(0);
    h.RunFor(3);
    EXPECT_EQ(scaled.size(), 1u);
    EXPECT_EQ(unscaled.size(), 3u);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 3.0, 1e-4);
    Time::set_timeScale(1);
    // The scaled wait starts counting from 0 here: 1 s, then one more frame of 1/60 s, fits within
    // 1.05 s.
    h.RunFor(1.05);
    EXPECT_EQ(scaled.size(), 3u);
}

// A routine started from Update that awaits the next frame resumes in the next frame's routine
// phase, not later in the frame that started it.
TEST(Routines, NextFrameAwaitedInUpdateResumesNextFrame) {
    class Starter : public Component {
    public:
        std::vector<int> frames;

    protected:
        void Update() override {
            // Update runs every frame, but the routine must start once, or the list would hold
            // more than two frame numbers.
            if (!m_begun) {
                m_begun = true;
                // The component is passed as a parameter and not captured: parameters are kept in
                // the coroutine's own frame, while the lambda is a temporary that is gone before
                // the routine resumes.
                StartCoroutine([](Starter* self) -> Routine {
                    self->frames.push_back(Time::frameCount());
                    co_await NextFrame{};
                    self->frames.push_back(Time::frameCount());
                }(this));
            }
        }

    private:
        bool m_begun = false;
    };
    harness::Harness h;
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    h.Frames(3);
    ASSERT_EQ(starter->frames.size(), 2u);
    EXPECT_EQ(starter->frames[1], starter->frames[0] + 1);
}

TEST(Routines, NestedRoutinesRunInsideTheirParent) {
    harness::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int steps = 0;
    bool done = false;
    host->StartCoroutine(Parent(steps, done));
    h.RunFor(0.5);
    EXPECT_EQ(steps, 1);  // the first child waits its half second
    // The first child waits one frame and then 0.5 s, so it ends at about 0.52 s. The second
    // starts then and takes its first step within the 0.1 s given here.
    h.RunFor(0.1);
    EXPECT_EQ(steps, 3);  // it ended and the second one is past its first frame
    EXPECT_FALSE(done);
    // The second child's half second ends at about 1.03 s, before the 1.2 s reached here, and the
    // parent can finish.
    h.RunFor(0.6);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(done);
}

TEST(Routines, UntilAndOperationAwaits) {
    harness::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    bool flag = false;
    int resumed = 0;
    auto op = std::make_shared<AsyncOperation>();
    host->StartCoroutine(
        [](bool& flag, int& resumed, std::shared_ptr<AsyncOperation> op) -> Routine {
            // The condition reads the flag through a reference, so changing the local variable
            // below is enough to release the routine in the next frame.
            co_await Until{[&flag] { return flag; }};
            ++resumed;
            co_await op;
            ++resumed;
        }(flag, resumed, op));
    h.Frames(3);
    EXPECT_EQ(resumed, 0);
    flag = true;
    h.Step();
    EXPECT_EQ(resumed, 1);
    // Progress alone does not release the routine; it waits for Complete.
    op->SetProgress(0.5f);
    h.Frames(2);
    EXPECT_EQ(resumed, 1);
    op->Complete();
    h.Step();
    EXPECT_EQ(resumed, 2);
}

TEST(Routines, EndOfFrameResumesAfterLateUpdateInTheSameFrame) {
    harness::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int frameSeen = -1;
    host->StartCoroutine([](int& seen) -> Routine {
        co_await EndOfFrame{};
        seen = Time::frameCount();
    }(frameSeen));
    h.Step();
    // Frame 1 is the single frame that was run. Resuming too late would leave the -1.
    EXPECT_EQ(frameSeen, 1);
}

TEST(Routines, StopAndDeactivateEndRoutines) {
    harness::Harness h;
    auto* object = GameObject::Create("Host");
    auto* host = object->AddComponent<Host>();
    std::vector<std::string> a, b;
    auto handle = host->StartCoroutine(Waits(a, 0.1, false));
    host->StartCoroutine(Waits(b, 0.1, false));
    host->StopCoroutine(handle);
    // Both waits last 0.1 s, so the second routine is still waiting when the object is switched
    // off.
    h.RunFor(0.05);
    object->SetActive(false);
    h.RunFor(0.5);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(h.engine().routines().count(), 0u);
    // An inactive object cannot start one.
    EXPECT_FALSE(host->StartCoroutine(Waits(a, 0.1, false)));
}

// Stopping all of an owner's routines and calls drops its lists at once: what it starts
// afterwards runs, and a second stop-all still reaches it.
TEST(Routines, AnOwnerThatStoppedEverythingCanStartAgainAndStopAgain) {
    harness::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> first, second, third;
    std::vector<int> calls;
    host->StartCoroutine(Waits(first, 0.1, false));
    host->After(0.1, [&] { calls.push_back(1); });
    // "first" has logged its beginning already, as routines run at once up to their first wait. It
    // stays at one line from here on.
    host->StopAllCoroutines();
    host->CancelAllAfters();
    host->StartCoroutine(Waits(second, 0.1, false));
    host->After(0.1, [&] { calls.push_back(2); });
    h.RunFor(0.3);
    host->StartCoroutine(Waits(third, 0.1, false));
    host->After(0.1, [&] { calls.push_back(3); });
    // Long enough for a frame but far short of 0.1 s, so the third routine and call are still
    // pending when everything is stopped again.
    h.Step(0.01);
    host->StopAllCoroutines();
    host->CancelAllAfters();
    h.RunFor(0.3);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 3u);
    EXPECT_EQ(third.size(), 1u);
    // Call 1 fell to the first stop and call 3 to the second; the one started between them ran.
    EXPECT_EQ(calls, (std::vector<int>{2}));
    EXPECT_EQ(h.engine().routines().count(), 0u);
    EXPECT_EQ(h.engine().delayedCalls().count(), 0u);
}

TEST(Routines, ExceptionEndsTheRoutineWithALogLine) {
    harness::Harness h;
    LogCapture capture;
    GameObject::Create("Host")->AddComponent<Host>()->StartCoroutine(Fails());
    h.Frames(2);
    EXPECT_EQ(capture.Count("routine failure", LogLevel::Error), 1) << capture.Text();
    EXPECT_EQ(h.engine().routines().count(), 0u);
}

TEST(Routines, DelayedCallsRunOnceInOrderAndCanBeCancelled) {
    harness::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<int> order;
    host->After(0.2, [&] { order.push_back(2); });
    host->After(0.1, [&] { order.push_back(1); });
    const auto cancelled = host->After(0.15, [&] { order.push_back(99); });
    host->CancelAfter(cancelled);
    // Scaled time stands still from here, while the realtime call falls due after 0.05 s.
    Time::set_timeScale(0);
    host->AfterRealtime(0.05, [&] { order.push_back(0); });
    h.RunFor(0.3);
    EXPECT_EQ(order, (std::vector<int>{0})) << "scaled calls wait while the time scale is 0";
    Time::set_timeScale(1);
    // Both remaining calls fall due, 0.1 before 0.2, although they were added the other way round.
    h.RunFor(0.3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

// One long frame (a stall) makes several calls due at once: they run in due order, not in the
// order they were added; a call may cancel one due later in the same frame; destroying one
// owner cancels its calls only.
TEST(Routines, CallsDueInOneLongFrameRunInDueOrder) {
    harness::Harness h;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    auto* other = GameObject::Create("Other")->AddComponent<Host>();
    std::vector<int> order;
    // Declared ahead of the calls because the second one captures it by reference. It gets its
    // value further down and is read when that call runs.
    Component::DelayedCallId fourth = 0;
    host->After(0.3, [&] { order.push_back(3); });
    host->After(0.2, [&] {
        order.push_back(2);
        host->CancelAfter(fourth);
    });
    host->After(0.1, [&] { order.push_back(1); });
    fourth = host->After(0.4, [&] { order.push_back(4); });
    // The other owner's calls are due at 0.15, 0.1 and 0.05 s, in among the first owner's, so any
    // left over would show up in the order.
    for (int i = 0; i < 3; ++i)
        other->After(0.05 * (3 - i), [&order, i] { order.push_back(10 + i); });
    GameObject::Destroy(other->gameObject());
    // Carries out the destruction in a frame too short for any call to be due, so the long frame
    // starts with one owner.
    h.Step(0.001);
    h.Step(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "the other owner's calls went with it";
    EXPECT_EQ(h.engine().delayedCalls().count(), 0u);
}

// The owner dies while a routine, a delayed call and a tween still refer to it: none of them
// may call back (the address sanitizer build catches any touch of the freed object).
TEST(Routines, DestroyedOwnerNeverCallsBack) {
    harness::Harness h;
    auto* object = GameObject::Create("Doomed");
    auto* host = object->AddComponent<Host>();
    int callbacks = 0;
    host->StartCoroutine([](Host* self, int& callbacks) -> Routine {
        co_await WaitSeconds{0.5};
        ++callbacks;
        self->gameObject()->set_name("touched");
    }(host, callbacks));
    host->After(0.5, [host, &callbacks] {
        ++callbacks;
        host->gameObject()->set_name("touched");
    });
    // Bind ties the callback to the object, which the lambda holds as a plain pointer that does
    // not keep it alive.
    Tweens::Move(object, {10, 0, 0}, 1.0f).OnComplete(engine::Bind(object, [object, &callbacks] {
        ++callbacks;
        object->set_name("touched");
    }));
    // Stops at 0.2 s, before the routine and the call at 0.5 s and the tween's end at 1 s, so all
    // three are pending when the owner goes.
    h.RunFor(0.2);
    GameObject::Destroy(object);
    h.Step();
    // Runs past all three due times. The counter is a local variable, so it can still be read
    // after the owner is gone.
    h.RunFor(2);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(h.engine().routines().count(), 0u);
    EXPECT_EQ(h.engine().delayedCalls().count(), 0u);
    EXPECT_EQ(h.engine().tweens().count(), 0u);
}
