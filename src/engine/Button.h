#pragma once

#include "Event.h"
#include "Selectable.h"

namespace engine {

// Runs its click listeners when tapped (pressed and released on it) while interactable.
class Button : public Selectable {
public:
    Event<>& onClick() { return m_onClick; }

    void OnPointerClick(const PointerEventData&) override {
        if (IsInteractable())
            m_onClick.Invoke();
    }

private:
    Event<> m_onClick;
};

}  // namespace engine
