/*
 * Drives whole frames and checks what reaches components, the screen state and the back ends. Two
 * tests build an Engine by hand from a manual clock and scripted or recording back ends, so that
 * time and platform events come from the test alone. The others use the Harness, which makes the
 * engine and steps it. In both cases a frame must run before polled events or a Destroy take
 * effect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlatformBackend.h"
#include "engine/RenderBackend.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
class FocusLog : public Component {
public:
    std::vector<bool> seen;

protected:
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

// Records the events it is asked to poll, so the test can script the platform.
class ScriptedPlatform : public PlatformBackend {
public:
    std::vector<InputEvent> next;
    std::vector<ScreenOrientation> requested;
    // Appends to the caller's list and then empties the script, so each batch is delivered once,
    // by the next poll.
    void PollEvents(std::vector<InputEvent>& out) override {
        out.insert(out.end(), next.begin(), next.end());
        next.clear();
    }
    void RequestOrientation(ScreenOrientation o) override { requested.push_back(o); }
};
}  // namespace

TEST(Engine, PlatformEventsDriveFocusResizeAndQuit) {
    auto clock = std::make_unique<ManualClock>();
    // Ownership moves into the config and on into the engine, so these raw pointers are good only
    // while the engine lives.
    auto* clockPtr = clock.get();
    auto platform = std::make_unique<ScriptedPlatform>();
    auto* events = platform.get();
    EngineConfig config;
    config.clock = std::move(clock);
    config.platform = std::move(platform);
    Engine engine(std::move(config));
    auto* log = GameObject::Create("Log")->AddComponent<FocusLog>();

    // Two losses in a row with no gain between them must reach the component as one call.
    events->next = {InputEvent::Of(InputEventType::FocusLost),
                    InputEvent::Of(InputEventType::FocusLost)};
    auto resize = InputEvent::Of(InputEventType::Resize);
    resize.width = 1024;
    resize.height = 768;
    events->next.push_back(resize);
    clockPtr->Advance(0.1);
    engine.RunFrame();
    EXPECT_EQ(log->seen, std::vector<bool>{false});  // once per change
    EXPECT_FALSE(Application::isFocused());
    EXPECT_EQ(Screen::width(), 1024);
    // 1024 by 768 is wider than high, so the resize alone makes the orientation landscape.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    Screen::set_orientation(ScreenOrientation::Portrait);
    EXPECT_EQ(events->requested, std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
    EXPECT_EQ(Screen::height(), 1024);  // swapped at once, headless

    events->next = {InputEvent::Of(InputEventType::FocusGained),
                    InputEvent::Of(InputEventType::QuitRequest)};
    // The quit comes in with the first poll, so one of the 100 allowed frames runs and is counted.
    // The focus gain ahead of it in the batch is still delivered.
    EXPECT_EQ(engine.Run(100), 1);
    EXPECT_EQ(log->seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::isQuitRequested());
}

// The one frame loop: each frame steps the clock, renders, runs the hook, then presents; the
// hook ends the loop.
TEST(Engine, RunStepsRendersHooksAndPresentsEachFrame) {
    struct Recorder : RenderBackend {
        std::vector<std::string>* log;
        void Render(const DrawList&) override { log->push_back("render"); }
        void Present() override { log->push_back("present"); }
    };
    // Declared before the engine, so it outlives the renderer that writes to it through a raw
    // pointer.
    std::vector<std::string> log;
    auto render = std::make_unique<Recorder>();
    render->log = &log;
    auto clock = std::make_unique<ManualClock>();
    ManualClock* clockPtr = clock.get();
    EngineConfig config;
    config.clock = std::move(clock);
    config.render = std::move(render);
    Engine engine(std::move(config));
    FrameLoop loop;
    loop.maxFrames = 10;
    loop.frameSeconds = 0.25;
    // The frame index starts at 0 and returning true goes on. False at index 2 ends the loop after
    // three frames, well short of maxFrames.
    loop.afterFrame = [&](int frame) {
        // The clock has already moved when the hook runs: 0.25 s gives 25 in the first frame.
        // Quarters are exact in binary, so the cast to int drops nothing.
        log.push_back("hook " + std::to_string(frame) + " at " +
                      std::to_string(static_cast<int>(Time::time() * 100)));
        return frame < 2;
    };
    EXPECT_EQ(engine.Run(loop), 3);
    // The last "present" shows that a hook which ends the loop still lets its own frame reach the
    // screen.
    EXPECT_EQ(log, (std::vector<std::string>{"render", "hook 0 at 25", "present", "render",
                                             "hook 1 at 50", "present", "render", "hook 2 at 75",
                                             "present"}));
    EXPECT_DOUBLE_EQ(clockPtr->Now(), 0.75);
}

// Spins in Update for as long as release stays false, as it does here. The atomic load also keeps
// the compiler from assuming that the loop must end.
class NeverReturns : public Component {
public:
    std::atomic<bool> release{false};

protected:
    void Update() override {
        while (!release.load()) {
        }
    }
};

// A test stuck inside one frame is ended by the harness's reaper with a message saying so,
// in well under a second here, instead of hanging the run.
TEST(HarnessReaper, AFrameThatNeverEndsFailsWithAClearMessage) {
    // This style starts the test program afresh for the child instead of running on after a bare
    // fork, which is risky once there are other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            harness::Harness::Options options;
            options.frameTimeoutSeconds = 0.3;
            harness::Harness h(options);
            GameObject::Create("Stuck")->AddComponent<NeverReturns>();
            h.Frames(2);
        },
        "stuck inside a frame");
}

TEST(Engine, DestroyingOneComponentKeepsTheObject) {
    harness::Harness h;
    auto* object = GameObject::Create("O");
    auto* first = object->AddComponent<FocusLog>();
    object->AddComponent<FocusLog>();
    // The Ref can be asked after the component is gone, when the raw pointer would dangle.
    Ref<FocusLog> ref(first);
    GameObject::Destroy(first);
    EXPECT_EQ(object->GetComponents<FocusLog>().size(), 2u);  // marked, not yet gone
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->components().size(), 1u);
    EXPECT_EQ(h.engine().componentCount(), 1u);
}

TEST(Harness, RunUntilStopsWhenThePredicateHoldsOrTimesOut) {
    harness::Harness h({0.1});
    // Time is a float built up in steps, so it may land a hair under 0.5; the margin keeps that
    // from costing an extra frame.
    EXPECT_TRUE(h.RunUntil([] { return Time::time() >= 0.5f - 1e-4f; }, 2));
    EXPECT_NEAR(Time::time(), 0.5, 1e-4);
    EXPECT_FALSE(h.RunUntil([] { return false; }, 1));
    // The failed wait uses up its whole limit, counted from the call: 0.5 + 1 = 1.5.
    EXPECT_NEAR(Time::time(), 1.5, 1e-4);
}
