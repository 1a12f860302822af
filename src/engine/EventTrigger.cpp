/*
 * Sends a pointer event to its type's listeners while the trigger is active and enabled, and tells
 * whether a drag type has a live listener.
 */
#include "EventTrigger.h"

namespace engine {

bool EventTrigger::WantsDrag() const {
    for (auto type :
         {EventTriggerType::BeginDrag, EventTriggerType::Drag, EventTriggerType::EndDrag})
        if (auto it = m_events.find(type); it != m_events.end() && it->second.listenerCount() > 0)
            return true;
    return false;
}

void EventTrigger::Fire(EventTriggerType type, const PointerEventData& e) {
    if (!isActiveAndEnabled())
        return;
    // Looked up with find because operator[] would add an empty event for the type.
    if (auto it = m_events.find(type); it != m_events.end())
        it->second.Invoke(e);
}

}  // namespace engine
