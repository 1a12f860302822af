#pragma once

#include <functional>
#include <memory>

#include "engine/Clock.h"
#include "engine/Engine.h"

namespace harness {

// Runs the real engine headless on a manual clock with the null backends, so tests step
// frames with exact time and script the input.
class Harness {
public:
    struct Options {
        double frameSeconds = 1.0 / 60.0;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Engine& engine() { return *m_engine; }
    engine::ManualClock& clock() { return *m_clock; }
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

private:
    Options m_options;
    engine::ManualClock* m_clock = nullptr;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace harness
