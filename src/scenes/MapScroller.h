#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

namespace engine {
class GameObject;
}

namespace cardmath {

// Pointer queries on the mouse when present, else the first touch.
struct TouchEvent {
    static bool IsTouched();
    static bool IsTouchBegin(engine::Vec2& pos);
    static bool IsTouchEnd(engine::Vec2& pos);
    static bool IsTouchMoved(engine::Vec2& pos);
};

// Whether a screen point lies on one of the visible interface elements under this object
// (the object's own rectangle excluded).
class CheckClickedOnUI : public engine::Component {
public:
    bool IsClickedOnUI(engine::Vec2 clickedPos) const;
};

// Scrolls the level map up and down with the finger and coasts after a flick, between
// miny and maxy. The "camera height" is how far the map is scrolled up, in canvas units;
// the content object moves down by it.
class CameraPositionController : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;
    float acceleration = 50;
    float miny = 0;
    float maxy = 0;

    void SetMinMaxValues(float minY, float maxY);
    // Moves to y (clamped) in 1 s.
    void GotoPosY(float y);
    float cameraY() const { return m_y; }
    bool isDecelerating() const { return m_decelerating; }

protected:
    void Update() override;

private:
    void SetY(float y);
    float ScreenToUnits(float pixels) const;

    engine::Vec2 m_startTouch, m_currentTouch, m_lastTouch;
    float m_startY = 0, m_endY = 0, m_y = 0;
    bool m_touched = false;
    bool m_decelerating = false;
    double m_lastTouchTime = 0, m_endTouchTime = 0;
    float m_velocity = 0, m_accel = 0;
};

}  // namespace cardmath
