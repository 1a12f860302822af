#pragma once

namespace engine {

// A monotonic time source in seconds; the engine reads it once per frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

// Time that moves only when told to: tests step frames with exact deltas.
class ManualClock final : public Clock {
public:
    double Now() const override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0;
};

// The steady wall clock.
class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;

private:
    double m_origin;
};

}  // namespace engine
