#pragma once

namespace engine {

class Clock;

// Waits and tweens end within this many seconds of their time, so that summed frame
// times (six frames of 1/60 s) reach a 0.1 s wait.
inline constexpr double kTimeEpsilon = 1e-6;

// Frame time: scaled (by timeScale) and unscaled, frame count, real time since start-up.
class Time {
public:
    static float deltaTime() { return static_cast<float>(s_deltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(s_unscaledDeltaTime); }
    static float time() { return static_cast<float>(s_time); }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double timeAsDouble() { return s_time; }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    static float timeScale() { return s_timeScale; }
    // 0 stops scaled time (and scaled waits and tweens); unscaled time runs on.
    static void set_timeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static int frameCount() { return s_frameCount; }
    // Live seconds since the engine started, read from the clock now.
    static double realtimeSinceStartup();
    // The longest scaled step of one frame (a stall does not jump animations).
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static void set_maximumDeltaTime(float seconds) { s_maximumDeltaTime = seconds; }

private:
    friend class Engine;
    static void Reset(const Clock* clock);
    static void BeginFrame();

    static inline const Clock* s_clock = nullptr;
    static inline double s_start = 0;
    static inline double s_last = 0;
    static inline double s_deltaTime = 0;
    static inline double s_unscaledDeltaTime = 0;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline float s_timeScale = 1;
    static inline float s_maximumDeltaTime = 1.0f / 3.0f;
    static inline int s_frameCount = 0;
};

}  // namespace engine
