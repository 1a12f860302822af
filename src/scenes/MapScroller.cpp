/*
 * Turns mouse or touch input into a scroll height for the level map and tests whether a point lies
 * on interface graphics. Each frame Update reads TouchEvent and moves through press, drag and
 * release, keeping the height in m_y. SetY is the single place that writes m_y and moves the
 * content, so drags, GotoPosY and coasting all obey the same limits.
 */
#include "scenes/MapScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace cardmath {

using engine::Input;
using engine::Vec2;

namespace {
Vec2 Mouse() {
    const auto p = Input::mousePosition();
    return {p.x, p.y};
}
// No touch means the mouse is read. The queries below rely on this to call GetTouch(0) only when a
// touch exists.
bool HasMouse() {
    return Input::touchCount() == 0;
}
}  // namespace

bool TouchEvent::IsTouched() {
    return Input::GetMouseButtonDown(0) || Input::touchCount() > 0;
}

bool TouchEvent::IsTouchBegin(Vec2& pos) {
    if (HasMouse()) {
        pos = Mouse();
        return Input::GetMouseButtonDown(0);
    }
    const auto touch = Input::GetTouch(0);
    pos = touch.position;
    return touch.phase == engine::TouchPhase::Began;
}

bool TouchEvent::IsTouchEnd(Vec2& pos) {
    if (HasMouse()) {
        pos = Mouse();
        return Input::GetMouseButtonUp(0);
    }
    const auto touch = Input::GetTouch(0);
    pos = touch.position;
    return touch.phase == engine::TouchPhase::Ended;
}

bool TouchEvent::IsTouchMoved(Vec2& pos) {
    if (HasMouse()) {
        pos = Mouse();
        return Input::GetMouseButton(0);
    }
    const auto touch = Input::GetTouch(0);
    pos = touch.position;
    return touch.phase == engine::TouchPhase::Moved;
}

bool CheckClickedOnUI::IsClickedOnUI(Vec2 clickedPos) const {
    bool hit = false;
    for (auto* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>()) {
        engine::GameObject* go = graphic->gameObject();
        // Graphics that take no raycasts are passed over, so decoration does not block the map.
        if (go == gameObject() || !graphic->raycastTarget())
            continue;
        if (auto* rt = go->rectTransform(); rt && rt->ContainsWorldPoint(clickedPos)) {
            hit = true;
            break;
        }
    }
    return hit;
}

void CameraPositionController::SetMinMaxValues(float minY, float maxY) {
    miny = minY;
    // An upper limit below the lower one is raised to it, since std::clamp needs an ordered range:
    // limits 0 and -200 become 0 and 0, and the map stands still. SetY then pulls the current
    // height inside.
    maxy = std::max(minY, maxY);
    SetY(m_y);
}

void CameraPositionController::GotoPosY(float y) {
    const float target = std::clamp(y, miny, maxy);
    const float from = m_y;
    // The tween belongs to this object, which lets Update cancel it when a press begins.
    engine::Tweens::Float(gameObject(), from, target, 1.0f, [this](float v) { SetY(v); });
}

void CameraPositionController::SetY(float y) {
    m_y = std::clamp(y, miny, maxy);
    if (content) {
        auto* rt = content->rectTransform();
        rt->set_anchoredPosition({rt->anchoredPosition().x, -m_y});
    }
}

float CameraPositionController::ScreenToUnits(float pixels) const {
    auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // At a scale factor of 2, a drag of 100 pixels moves the map 50 units. A scale of zero or less
    // leaves the pixels as they are instead of dividing.
    return scale > 0 ? pixels / scale : pixels;
}

void CameraPositionController::Update() {
    Vec2 pos;
    const double now = engine::Time::timeAsDouble();
    if (!m_touched) {
        if (TouchEvent::IsTouchBegin(pos)) {
            m_decelerating = false;
            engine::Tweens::Kill(gameObject());
            m_startTouch = m_currentTouch = m_lastTouch = pos;
            m_lastTouchTime = now;
            m_startY = m_y;
            m_touched = true;
        }
    } else if (TouchEvent::IsTouchEnd(pos)) {
        m_touched = false;
        if (std::fabs(pos.y - m_lastTouch.y) > 1.0f) {
            // Speed assumes a fixed 0.03 s for the last step: a mouse released 6 pixels on at
            // scale 1 gives 200 units per second. The deceleration takes the same sign, so
            // subtracting it slows either direction.
            m_velocity = ScreenToUnits(pos.y - m_lastTouch.y) / 0.03f;
            m_accel = std::copysign(std::fabs(acceleration), m_velocity);
            m_endTouchTime = now;
            m_endY = m_y;
            m_decelerating = true;
        } else {
            SetY(m_startY - ScreenToUnits(pos.y - m_startTouch.y));
        }
    } else if (TouchEvent::IsTouchMoved(pos)) {
        // A held mouse reports a move even when still, so m_lastTouch advances only on a vertical
        // change.
        if (pos.y != m_currentTouch.y) {
            m_lastTouch = m_currentTouch;
            m_lastTouchTime = now;
        }
        m_currentTouch = pos;
        SetY(m_startY - ScreenToUnits(pos.y - m_startTouch.y));
    }
    if (!m_decelerating)
        return;
    if (TouchEvent::IsTouched()) {
        m_decelerating = false;
        return;
    }
    const auto t = static_cast<float>(now - m_endTouchTime);
    // The product turns zero or negative once the speed would reverse: 200 against 50 stops after
    // 4 s and 400 units.
    if (m_velocity * (m_velocity - t * m_accel) <= 0) {
        m_decelerating = false;
        return;
    }
    // Computed from the release point and the elapsed time, not step by step, so the frame rate
    // does not change the path.
    SetY(m_endY - (m_velocity * t - t * t * m_accel * 0.5f) * 1.0f);
    if (m_y <= miny || m_y >= maxy)
        m_decelerating = false;
}

}  // namespace cardmath
