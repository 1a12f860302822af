#pragma once

#include "Color.h"
#include "Component.h"
#include "PointerHandler.h"

namespace engine {

struct DrawCommand;
struct DrawList;

// The base of interactive widgets: an interactable flag and the press state, shown as a tint
// of the widget's graphics.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return m_interactable; }
    void set_interactable(bool interactable) { m_interactable = interactable; }
    // Interactable, enabled, and not inside a non-interactable canvas group.
    bool IsInteractable() const;
    // True while a pointer that went down on it is still down.
    bool isPressed() const { return m_pressed; }

    // The colour a graphic of the widget is drawn in for its state: faded while not
    // interactable, darker while pressed.
    virtual Color StateTint(Color color) const;
    // Adds what goes over the widget and everything under it (a focused field's outline).
    // The command comes laid over the widget's rect and clipped to its mask, white at the
    // group alpha.
    virtual void EmitOver(const DrawCommand&, DrawList&) const {}

    void OnPointerDown(const PointerEventData&) override { m_pressed = IsInteractable(); }
    void OnPointerUp(const PointerEventData&) override { m_pressed = false; }

protected:
    void OnDisable() override { m_pressed = false; }

private:
    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace engine
