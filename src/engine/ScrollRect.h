#pragma once

#include "Component.h"
#include "Event.h"
#include "PointerHandler.h"
#include "Ref.h"

namespace engine {

class GameObject;

// Lets a content rectangle (a child of this viewport, or of a viewport object under it) be
// dragged along the allowed axes, kept inside the viewport: content smaller than the viewport
// stays at the top-left. No inertia. Normalized positions: 0 left / bottom, 1 right / top.
class ScrollRect : public Component, public PointerHandler {
public:
    void set_content(GameObject* content);
    GameObject* content() const { return m_content.get(); }
    bool horizontal() const { return m_horizontal; }
    void set_horizontal(bool on) { m_horizontal = on; }
    bool vertical() const { return m_vertical; }
    void set_vertical(bool on) { m_vertical = on; }
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float p);
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float p);
    Event<Vec2>& onValueChanged() { return m_onValueChanged; }

    bool WantsDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;

    // Moves the content by a delta in viewport units, then keeps it inside.
    void ScrollBy(Vec2 delta);

private:
    // How far the content can move on each axis (0 when it fits).
    Vec2 Range() const;
    // Where the content's top-left corner sits from the viewport's top-left.
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);

    Ref<GameObject> m_content;
    bool m_horizontal = false;
    bool m_vertical = true;
    Event<Vec2> m_onValueChanged;
};

}  // namespace engine
