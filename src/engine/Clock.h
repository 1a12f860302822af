#pragma once

namespace engine {

// A monotonic time source in seconds; the engine reads it once per frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    // Called by the frame loop before each frame: returns when the next frame is due, a
    // frame's length after the last one began.
    virtual void AwaitFrame(double frameSeconds) = 0;
};

// Time that moves only when told to: tests step frames with exact deltas.
class ManualClock final : public Clock {
public:
    double Now() const override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }
    // A stepped run: each frame is exactly a frame's length later, at once.
    void AwaitFrame(double frameSeconds) override { Advance(frameSeconds); }

private:
    double m_now = 0;
};

// The steady wall clock.
class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;
    // Sleeps out what is left of the frame that began last.
    void AwaitFrame(double frameSeconds) override;

private:
    double m_origin;
    double m_frameStart = -1;
};

}  // namespace engine
