#pragma once

#include "Component.h"
#include "PointerHandler.h"

namespace engine {

// The base of interactive widgets: an interactable flag and the press state the drawer shows.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return m_interactable; }
    void set_interactable(bool interactable) { m_interactable = interactable; }
    // Interactable, enabled, and not inside a non-interactable canvas group.
    bool IsInteractable() const;
    // True while a pointer that went down on it is still down.
    bool isPressed() const { return m_pressed; }

    void OnPointerDown(const PointerEventData&) override { m_pressed = IsInteractable(); }
    void OnPointerUp(const PointerEventData&) override { m_pressed = false; }

protected:
    void OnDisable() override { m_pressed = false; }

private:
    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace engine
