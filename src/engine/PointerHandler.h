#pragma once

#include <string>

#include "KeyCode.h"
#include "Vector.h"

namespace engine {

// One pointer's event as the UI sees it. Positions are screen pixels (origin bottom-left).
struct PointerEventData {
    int pointerId = 0;  // 0 the mouse, 1 + fingerId a touch
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
};

// Implemented by components that react to taps and drags on their UI object (or on a
// raycast-target child of it). The nearest handler up the hierarchy from the topmost graphic
// under the pointer gets the events; drag events go to the nearest one that wants drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // Keyboard focus (input fields): selected by a press on it, deselected by a press
    // elsewhere.
    virtual bool WantsFocus() const { return false; }
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Typing while it has the focus: text as typed, and the keys pressed.
    virtual void OnTextInput(const std::string&) {}
    virtual void OnKeyDown(KeyCode) {}
};

}  // namespace engine
