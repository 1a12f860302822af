#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace cardmath {

// The time course's clock: a face drawn from shapes and texts (a rim and a dial as many-sided
// polygons, sixty ticks, the numbers 1 to 12), so it stays sharp at any size, and two hands
// turned about the centre. A new time turns both hands clockwise, each less than a full turn,
// in one second.
class ClockController : public engine::Component {
public:
    static constexpr float kTurnSeconds = 1.0f;

    // Builds "Clock" (its face, "HourHand", "MinuteHand" and the centre cap) under a canvas
    // object, `size` units across, showing 12:00.
    static ClockController* Create(engine::GameObject* parent, float size);

    void SetTime(int32_t hour, int32_t minute);

    engine::Ref<engine::GameObject> hourHand;
    engine::Ref<engine::GameObject> minuteHand;

private:
    void Turn(engine::GameObject* hand, float target, engine::TweenHandle& tween);

    engine::TweenHandle m_hourTurn;
    engine::TweenHandle m_minuteTurn;
};

}  // namespace cardmath
