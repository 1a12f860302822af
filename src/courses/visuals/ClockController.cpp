/*
 * Builds an analogue clock out of UI shapes and turns its hands to a given time. Create adds the
 * parts from back to front and stores the two hands; SetTime asks TimeRules for both angles and
 * passes each to Turn with that hand's own tween handle. Part, Disc and Bar are the shared
 * builders, and every length is a fraction of the size, so the face keeps its proportions.
 */
#include "courses/visuals/ClockController.h"

#include "courses/TimeRules.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PolygonGraphic.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/UiBuilder.h"

#include <cmath>
#include <numbers>
#include <string>

namespace cardmath {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr int kRoundSides = 120;
constexpr Color kRim = Color::FromBytes(60, 90, 170);
constexpr Color kDial = Color::FromBytes(255, 253, 245);
constexpr Color kClockInk = Color::FromBytes(40, 50, 90);
constexpr Color kMinuteColor = Color::FromBytes(230, 90, 60);

// A centred part turned by `degrees` counter-clockwise about its pivot.
GameObject* Part(const char* name, GameObject* parent, Vec2 at, Vec2 size,
                 Vec2 pivot = {0.5f, 0.5f}, float degrees = 0) {
    GameObject* go = engine::UiBuilder::Centred(name, parent, at, size);
    go->rectTransform()->set_pivot(pivot);
    go->transform().set_localEulerAngles({0, 0, degrees});
    return go;
}

void Disc(const char* name, GameObject* parent, float diameter, Color color) {
    auto* shape =
        Part(name, parent, {0, 0}, {diameter, diameter})->AddComponent<engine::PolygonGraphic>();
    shape->set_sides(kRoundSides);
    shape->set_color(color);
    shape->set_raycastTarget(false);
}

// A plain bar: drawn as a rectangle, sharp at any scale.
GameObject* Bar(const char* name, GameObject* parent, Vec2 at, Vec2 size, Vec2 pivot, float degrees,
                Color color) {
    GameObject* go = Part(name, parent, at, size, pivot, degrees);
    engine::UiBuilder::AddImage(go, color)->set_raycastTarget(false);
    return go;
}

}  // namespace

ClockController* ClockController::Create(GameObject* parent, float size) {
    GameObject* root = Part("Clock", parent, {0, 0}, {size, size});
    auto* clock = root->AddComponent<ClockController>();
    const float r = size / 2;
    Disc("Rim", root, size, kRim);
    // The dial is 6% smaller than the rim disc beneath it, so at size 400 it is 376 across and a
    // ring 12 wide stays visible.
    Disc("Dial", root, size - size * 0.06f, kDial);
    GameObject* ticks = Part("Ticks", root, {0, 0}, {size, size});
    for (int i = 0; i < 60; ++i) {
        const bool hour = i % 5 == 0;
        const float angle = static_cast<float>(i) * 6.0f;  // clockwise from twelve
        const float rad = angle * std::numbers::pi_v<float> / 180.0f;
        const float length = hour ? size * 0.07f : size * 0.035f;
        // This is the distance to the tick's middle, chosen so that all ticks end at 0.9 of the
        // radius. At size 400 an hour tick is 28 long and runs from 152 to 180, a minute tick is
        // 14 long and runs from 166 to 180.
        const float inner = r * 0.9f - length / 2;
        // Sine for x and cosine for y put tick 0 at the top and go clockwise. Part turns
        // counter-clockwise, hence the minus sign on the angle.
        Bar("Tick", ticks, {inner * std::sin(rad), inner * std::cos(rad)},
            {hour ? size * 0.018f : size * 0.008f, length}, {0.5f, 0.5f}, -angle,
            hour ? kClockInk : Color::FromBytes(120, 130, 160));
    }
    for (int n = 1; n <= 12; ++n) {
        // Each number is 30 degrees on from the last: 3 gives 90 degrees, so at size 400 it sits
        // at (136, 0), right of the centre.
        const float rad = static_cast<float>(n) * 30.0f * std::numbers::pi_v<float> / 180.0f;
        const float at = r * 0.68f;
        GameObject* label = Part("Number", root, {at * std::sin(rad), at * std::cos(rad)},
                                 {size * 0.16f, size * 0.13f});
        engine::UiBuilder::AddText(label, std::to_string(n), static_cast<int>(size * 0.1f),
                                   engine::TextAnchor::MiddleCenter, kClockInk);
    }
    // The hands hang from the centre: pivots at their lower ends, a little past the centre.
    clock->hourHand =
        Bar("HourHand", root, {0, 0}, {size * 0.045f, r * 0.55f}, {0.5f, 0.12f}, 0, kClockInk);
    clock->minuteHand =
        Bar("MinuteHand", root, {0, 0}, {size * 0.028f, r * 0.82f}, {0.5f, 0.1f}, 0, kMinuteColor);
    // Added last so that it covers the point where the hands cross.
    Disc("Cap", root, size * 0.07f, kClockInk);
    return clock;
}

void ClockController::SetTime(int32_t hour, int32_t minute) {
    Turn(hourHand.get(), static_cast<float>(TimeRules::HourAngle(hour, minute)), m_hourTurn);
    Turn(minuteHand.get(), static_cast<float>(TimeRules::MinuteAngle(minute)), m_minuteTurn);
}

void ClockController::Turn(GameObject* hand, float target, engine::TweenHandle& tween) {
    if (!hand)
        return;
    // The running turn must end before the angle is read, or two tweens would move the same hand.
    tween.Kill(true);
    const float from = hand->transform().localEulerAngles().z;
    const float to = TimeRules::ForwardAngle(from, target);
    engine::Ref<GameObject> self(hand);
    tween = engine::Tweens::Rotate(hand, {0, 0, to}, kTurnSeconds)
                .OnComplete(engine::Bind(hand, [self, target] {
                    // Back within one turn, so the angles never grow.
                    if (self)
                        self->transform().set_localEulerAngles({0, 0, target});
                }));
}

}  // namespace cardmath
