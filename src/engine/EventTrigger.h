#pragma once

#include <map>

#include "Component.h"
#include "Event.h"
#include "PointerHandler.h"

namespace engine {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Calls listeners for chosen pointer events on its UI object (or a raycast-target child).
// It takes drags only when it has a drag listener, so a parent scroll view keeps them
// otherwise.
class EventTrigger : public Component, public PointerHandler {
public:
    Event<const PointerEventData&>& on(EventTriggerType type) { return m_events[type]; }

    void OnPointerDown(const PointerEventData& e) override {
        Fire(EventTriggerType::PointerDown, e);
    }
    void OnPointerUp(const PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(const PointerEventData& e) override {
        Fire(EventTriggerType::PointerClick, e);
    }
    bool WantsDrag() const override;
    void OnBeginDrag(const PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(const PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(const PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }

private:
    void Fire(EventTriggerType type, const PointerEventData& e);

    std::map<EventTriggerType, Event<const PointerEventData&>> m_events;
};

}  // namespace engine
