/*
 * Builds an engine on a manual clock with null audio and moves it one frame at a time; the timed
 * runs and the scripted input all come down to Step. Step advances the clock, then runs the frame
 * between two calls that tell a watchdog thread when it began and ended. Input is queued with Push
 * for the next frame, so the input helpers step after they push. The delta time limit, the
 * preferences and the data folder variable belong to the whole process, so the destructor restores
 * or closes them.
 */
#include "Harness.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/DataFolders.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "platform/folders/DesktopDataFolders.h"

namespace harness {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Watches the frame in progress from a thread of its own: one that overruns its deadline is
// reported with the test's name and ends the process, so a test looping inside a frame
// fails in seconds rather than hanging the run until the suite's timeout.
class Reaper {
public:
    static Reaper& Get() {
        static Reaper* reaper = new Reaper();  // never destroyed: its thread outlives main
        return *reaper;
    }
    // There is one deadline for the process, in real time because the manual clock stands still
    // during a frame, so frames must not overlap.
    void FrameBegins(double timeoutSeconds) {
        m_deadline.store(SteadySeconds() + timeoutSeconds);
        m_timeout.store(timeoutSeconds);
        std::call_once(m_started, [this] { std::thread([this] { Watch(); }).detach(); });
    }
    void FrameEnds() { m_deadline.store(0); }

private:
    void Watch() {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Zero means that no frame is running.
            const double deadline = m_deadline.load();
            if (deadline > 0 && SteadySeconds() > deadline) {
                std::fprintf(stderr,
                             "harness: one frame has run for more than %.1f s: the test is stuck "
                             "inside a frame (a hook that never returns?); ending the test "
                             "process\n",
                             m_timeout.load());
                std::fflush(stderr);
                // Ends the process without running destructors or exit handlers, which could hang
                // on something the stuck frame holds.
                std::_Exit(124);
            }
        }
    }

    std::atomic<double> m_deadline{0};
    std::atomic<double> m_timeout{0};
    std::once_flag m_started;
};

}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : m_options(options) {
    // The files go where the desktop app keeps them, under this process's environment.
    engine::DataFolders::Install(std::make_unique<cardmath::DesktopDataFolders>());
    if (m_options.isolateDataDir) {
        // The process id keeps parallel runs apart and the counter keeps harnesses in one process
        // apart: the second one in process 4321 gets cardmath-harness-4321-2.
        static int counter = 0;
        const auto dir =
            std::filesystem::temp_directory_path() /
            ("cardmath-harness-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        m_dataDir = dir.string();
        m_dataDirVar.emplace("CARDMATH_DATA_DIR", m_dataDir.c_str());
    }
    auto clock = std::make_unique<engine::ManualClock>();
    // The raw pointers are taken before ownership moves into the config; they are valid only while
    // the engine lives.
    m_clock = clock.get();
    auto audio = std::make_unique<engine::NullAudioBackend>();
    m_audio = audio.get();
    engine::EngineConfig config;
    config.clock = std::move(clock);
    config.audio = std::move(audio);
    config.screenWidth = m_options.screenWidth;
    config.screenHeight = m_options.screenHeight;
    m_engine = std::make_unique<engine::Engine>(std::move(config));
    // Tests step long frames on purpose; do not clamp them.
    engine::Time::set_maximumDeltaTime(1e9f);
}

Harness::~Harness() {
    // The engine goes first, while its folder and the variable still exist. The preferences are
    // closed before their folder is removed, and the variable is restored last.
    m_engine.reset();
    engine::Time::set_maximumDeltaTime(1.0f / 3.0f);
    if (!m_dataDir.empty()) {
        engine::PlayerPrefs::Close();
        std::error_code error;
        std::filesystem::remove_all(m_dataDir, error);
        m_dataDirVar.reset();
    }
}

void Harness::Step(double dt) {
    // A negative dt asks for the default frame; zero runs a frame in which no time passes.
    m_clock->Advance(dt < 0 ? m_options.frameSeconds : dt);
    Reaper::Get().FrameBegins(m_options.frameTimeoutSeconds);
    m_engine->RunFrame();
    Reaper::Get().FrameEnds();
}

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Step();
}

void Harness::RunFor(double seconds) {
    double left = seconds;
    // At 60 frames a second, 0.04 s becomes two frames of 1/60 s and one of about 0.0067 s. The
    // small tolerance keeps rounding from adding a sliver of a frame.
    while (left > 1e-9) {
        const double dt = left < m_options.frameSeconds ? left : m_options.frameSeconds;
        Step(dt);
        left -= dt;
    }
}

bool Harness::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    double waited = 0;
    // A timeout of 1 s allows 60 default frames. With a timeout of zero no frame runs and the
    // check at the end decides alone.
    while (waited < timeoutSeconds - 1e-9) {
        Step();
        waited += m_options.frameSeconds;
        if (predicate())
            return true;
    }
    return predicate();
}

bool Harness::RunUntilInRealTime(const std::function<bool()>& predicate, double realSeconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Engine time can run far ahead of real time here: a pass takes at least a millisecond but
        // moves a whole frame, so one real second may cover up to 1000 frames, over 16 engine
        // seconds at the default length.
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

namespace {
// Window points count y from the top: on a screen 1024 high, y 100 becomes 924.
engine::Vec2 ToWindow(engine::Vec2 screen) {
    return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
}
}  // namespace

void Harness::Push(engine::InputEvent event) {
    m_engine->PushInput(std::move(event));
}

bool Harness::CenterOf(std::string_view path, engine::Vec2& out) const {
    engine::GameObject* o = engine::GameObject::FindByPath(path);
    if (!o || !o->activeInHierarchy() || !o->rectTransform())
        return false;
    const auto corners = o->rectTransform()->GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their midpoint is the centre: (100, 200) and (300, 260)
    // give (200, 230).
    out = (corners[0] + corners[2]) / 2;
    return true;
}

bool Harness::Tap(std::string_view path) {
    engine::Vec2 center;
    if (!CenterOf(path, center)) {
        engine::Log::Warning("Harness: cannot tap '", path, "': missing, inactive or not UI");
        return false;
    }
    TapAt(center);
    return true;
}

void Harness::TapAt(engine::Vec2 screen) {
    using engine::InputEventType;
    Push(engine::InputEvent::Of(InputEventType::PointerMove, ToWindow(screen)));
    Push(engine::InputEvent::Of(InputEventType::PointerDown, ToWindow(screen)));
    Step();
    Push(engine::InputEvent::Of(InputEventType::PointerUp, ToWindow(screen)));
    Step();
}

void Harness::Drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    using engine::InputEventType;
    Push(engine::InputEvent::Of(InputEventType::PointerMove, ToWindow(from)));
    Push(engine::InputEvent::Of(InputEventType::PointerDown, ToWindow(from)));
    Step();
    // Rounds to the nearest frame, with at least one move: 0.5 s gives 30 moves, and 32 frames
    // with press and release.
    const int steps = std::max(1, static_cast<int>(seconds / m_options.frameSeconds + 0.5));
    for (int i = 1; i <= steps; ++i) {
        Push(engine::InputEvent::Of(
            InputEventType::PointerMove,
            ToWindow(engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps))));
        Step();
    }
    Push(engine::InputEvent::Of(InputEventType::PointerUp, ToWindow(to)));
    Step();
}

void Harness::TouchDrag(engine::Vec2 from, engine::Vec2 to, double seconds, int fingerId) {
    using engine::InputEventType;
    auto e = engine::InputEvent::Of(InputEventType::TouchDown, ToWindow(from));
    e.fingerId = fingerId;
    // Push takes a copy, so the same event can be altered and sent again with its finger id kept.
    Push(e);
    Step();
    const int steps = std::max(1, static_cast<int>(seconds / m_options.frameSeconds + 0.5));
    for (int i = 1; i <= steps; ++i) {
        e.type = InputEventType::TouchMove;
        e.position = ToWindow(engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        Push(e);
        Step();
    }
    e.type = InputEventType::TouchUp;
    e.position = ToWindow(to);
    Push(e);
    Step();
}

void Harness::PressKey(engine::KeyCode key) {
    auto e = engine::InputEvent::Of(engine::InputEventType::KeyDown);
    e.key = key;
    Push(e);
    Step();
    e.type = engine::InputEventType::KeyUp;
    Push(e);
    Step();
}

void Harness::TypeText(const std::string& utf8) {
    auto e = engine::InputEvent::Of(engine::InputEventType::Text);
    // The whole text goes in as one event, not key by key.
    e.text = utf8;
    Push(e);
    Step();
}

}  // namespace harness
