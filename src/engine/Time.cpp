/*
 * Provides a steady clock with frame pacing, and the frame times built on it. Reset picks the
 * clock and zeroes the totals; each BeginFrame then advances them.
 */
#include "Time.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Clock.h"

namespace engine {

RealClock::RealClock() : m_origin(0) {
    // Now subtracts m_origin, so it must be 0 for this first reading.
    m_origin = Now();
}

double RealClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count() - m_origin;
}

void RealClock::AwaitFrame(double frameSeconds) {
    if (m_frameStart >= 0) {
        // Counting from the last frame's start deducts the work done: 10 ms of a 16 ms frame
        // leaves 6 ms to sleep.
        const double left = m_frameStart + frameSeconds - Now();
        if (left > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
    m_frameStart = Now();
}

double Time::realtimeSinceStartup() {
    return s_clock ? s_clock->Now() - s_start : 0;
}

void Time::Reset(const Clock* clock) {
    s_clock = clock;
    s_start = s_last = clock ? clock->Now() : 0;
    s_deltaTime = s_unscaledDeltaTime = s_time = s_unscaledTime = 0;
    s_timeScale = 1;
    s_frameCount = 0;
}

void Time::BeginFrame() {
    const double now = s_clock ? s_clock->Now() : s_last;
    s_unscaledDeltaTime = std::max(0.0, now - s_last);
    s_last = now;
    // The cap comes before the scale: a 2 s stall at scale 0.5 and cap 1/3 adds about 0.167 s.
    s_deltaTime = std::min<double>(s_unscaledDeltaTime, s_maximumDeltaTime) * s_timeScale;
    s_unscaledTime += s_unscaledDeltaTime;
    s_time += s_deltaTime;
    ++s_frameCount;
}

}  // namespace engine
