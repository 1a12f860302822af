#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <string>
#include <string_view>

#include "engine/AudioBackend.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/KeyCode.h"
#include "engine/Vector.h"
#include "harness/EnvVar.h"

namespace harness {

// Runs the real engine headless on a manual clock with the null backends and the desktop's
// data folders, so tests step frames with exact time and script the input.
class Harness {
public:
    struct Options {
        double frameSeconds = 1.0 / 60.0;
        // Points $CARDMATH_DATA_DIR at a fresh folder for the harness's life (then removes it).
        bool isolateDataDir = true;
        int screenWidth = 768;
        int screenHeight = 1024;
        // A frame that runs longer than this (real time) is stuck: the reaper reports it and
        // ends the test process, instead of the run hanging.
        double frameTimeoutSeconds = 20;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Engine& engine() { return *m_engine; }
    engine::ManualClock& clock() { return *m_clock; }
    engine::NullAudioBackend& audio() { return *m_audio; }
    // The isolated data folder (empty when not isolated).
    const std::string& dataDir() const { return m_dataDir; }
    double frameSeconds() const { return m_options.frameSeconds; }

    // Advances the clock by dt (default one frame) and runs one frame.
    void Step(double dt = -1);
    void Frames(int count);
    // Runs frames of the frame length until the seconds have passed (the last one shortened
    // to land exactly).
    void RunFor(double seconds);
    // Runs frames until the predicate holds (checked after each frame) or the timeout passes;
    // returns whether it held.
    bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);
    // Steps frames in real time (a millisecond apart) until the predicate holds or the real
    // seconds pass, for work done on other threads; returns whether it held.
    bool RunUntilInRealTime(const std::function<bool()>& predicate, double realSeconds = 10);

    // Scripted input. Screen points have the origin at the bottom-left (as Input reports them).
    // Taps the centre of the UI object at the hierarchy path: press in one frame, release in
    // the next. False (and a log line) when the object is missing, inactive or not UI.
    bool Tap(std::string_view path);
    void TapAt(engine::Vec2 screen);
    // Presses at from, moves to `to` over the seconds (one move a frame), releases.
    void Drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    // Same with a finger (touch events with phases).
    void TouchDrag(engine::Vec2 from, engine::Vec2 to, double seconds, int fingerId = 0);
    // Key down in one frame, up in the next.
    void PressKey(engine::KeyCode key);
    // The system back key.
    void PressBack() { PressKey(engine::KeyCode::Escape); }
    void TypeText(const std::string& utf8);
    // The screen centre of a UI object, if it exists.
    bool CenterOf(std::string_view path, engine::Vec2& out) const;

private:
    void Push(engine::InputEvent event);

    Options m_options;
    engine::ManualClock* m_clock = nullptr;
    engine::NullAudioBackend* m_audio = nullptr;
    std::string m_dataDir;
    std::optional<EnvVar> m_dataDirVar;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace harness
