#include "Harness.h"

#include "engine/Time.h"

namespace harness {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : m_options(options) {
    auto clock = std::make_unique<engine::ManualClock>();
    m_clock = clock.get();
    engine::EngineConfig config;
    config.clock = std::move(clock);
    m_engine = std::make_unique<engine::Engine>(std::move(config));
    // Tests step long frames on purpose; do not clamp them.
    engine::Time::set_maximumDeltaTime(1e9f);
}

Harness::~Harness() {
    m_engine.reset();
    engine::Time::set_maximumDeltaTime(1.0f / 3.0f);
}

void Harness::Step(double dt) {
    m_clock->Advance(dt < 0 ? m_options.frameSeconds : dt);
    m_engine->RunFrame();
}

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Step();
}

void Harness::RunFor(double seconds) {
    double left = seconds;
    while (left > 1e-9) {
        const double dt = left < m_options.frameSeconds ? left : m_options.frameSeconds;
        Step(dt);
        left -= dt;
    }
}

bool Harness::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    double waited = 0;
    while (waited < timeoutSeconds - 1e-9) {
        Step();
        waited += m_options.frameSeconds;
        if (predicate())
            return true;
    }
    return predicate();
}

}  // namespace harness
