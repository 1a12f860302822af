/*
 * Connects a component to its object and to the current engine's schedulers. Enabling goes through
 * ComponentLifecycle, which keeps the hooks paired, while routines and delayed calls are filed
 * under this component as owner so they can be stopped together. Without a current engine,
 * scheduling returns an empty result and stopping does nothing.
 */
#include "Component.h"

#include "ComponentLifecycle.h"
#include "DelayedCalls.h"
#include "Engine.h"
#include "RectTransform.h"
#include "RoutineScheduler.h"

namespace engine {

Component::~Component() {
    if (Engine* engine = Engine::Current()) {
        engine->UnregisterComponent(this);
        // A retired component has stopped its routines and calls, and can start none.
        if (m_ownsRoutines && !m_destroyed)
            engine->routines().StopAll(this);
        // The destroyed flag means Retire has already cancelled these; this covers a component
        // deleted without being retired.
        if (m_ownsAfters && !m_destroyed)
            engine->delayedCalls().CancelAll(this);
    }
}

Transform& Component::transform() const {
    return m_gameObject->transform();
}

RectTransform* Component::rectTransform() const {
    return m_gameObject->rectTransform();
}

const std::string& Component::name() const {
    return m_gameObject->name();
}

void Component::set_enabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    // The flag is stored even while the object is inactive; ActivationChanged reads it when the
    // object becomes active.
    m_enabled = enabled;
    if (!m_gameObject || !m_gameObject->activeInHierarchy())
        return;
    if (enabled) {
        // A component that was disabled when its object became active is already awake, and Awaken
        // then does nothing. Otherwise Awake must come before OnEnable.
        ComponentLifecycle::Awaken(*this);
        ComponentLifecycle::Enable(*this);
        // Start is queued rather than run here, and isn't queued again once it has run.
        if (!m_started)
            if (Engine* engine = Engine::Current())
                engine->QueueStart(this);
    } else {
        ComponentLifecycle::Disable(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_gameObject && m_gameObject->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    Engine* engine = Engine::Current();
    // Deactivation stops routines, so an inactive object may not start one either; the caller gets
    // an empty handle.
    if (!engine || m_destroyed || !m_gameObject || !m_gameObject->activeInHierarchy())
        return {};
    // Never cleared afterwards: it means there may be routines to stop, not that one is running.
    m_ownsRoutines = true;
    return engine->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (Engine* engine = Engine::Current())
        engine->routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (Engine* engine = Engine::Current(); engine && m_ownsRoutines)
        engine->routines().StopAll(this);
}

Component::DelayedCallId Component::After(double seconds, std::function<void()> fn) {
    Engine* engine = Engine::Current();
    // Unlike StartCoroutine, this accepts an inactive object, and deactivation leaves the call
    // pending. An id of 0 means nothing was scheduled.
    if (!engine || m_destroyed)
        return 0;
    m_ownsAfters = true;
    return engine->delayedCalls().Add(this, seconds, DelayedCalls::Clock::Scaled, std::move(fn));
}

Component::DelayedCallId Component::AfterRealtime(double seconds, std::function<void()> fn) {
    Engine* engine = Engine::Current();
    if (!engine || m_destroyed)
        return 0;
    m_ownsAfters = true;
    return engine->delayedCalls().Add(this, seconds, DelayedCalls::Clock::Unscaled, std::move(fn));
}

void Component::CancelAfter(DelayedCallId id) {
    if (Engine* engine = Engine::Current())
        engine->delayedCalls().Cancel(id);
}

void Component::CancelAllAfters() {
    if (Engine* engine = Engine::Current(); engine && m_ownsAfters)
        engine->delayedCalls().CancelAll(this);
}

}  // namespace engine
