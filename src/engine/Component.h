#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Object.h"
#include "Routine.h"

namespace engine {

class Collider2D;
class GameObject;
class RectTransform;
class Transform;

// A behaviour attached to a game object. Override the hooks you need; the engine calls them in
// the frame order: input, pending Starts, Update, routines and delayed calls, tweens,
// triggers, LateUpdate, render, end-of-frame routines, deferred destruction, scene switch.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform& transform() const;
    // The rect transform of a UI object, else null.
    RectTransform* rectTransform() const;
    const std::string& name() const;

    // A disabled component gets no Start, Update or LateUpdate; its routines keep running.
    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    // The live T on this component's object, else a new one there.
    template <class T>
    T* GetOrAddComponent() const;

    // Runs a routine owned by this component until its first wait. It ends when the component
    // is destroyed or its object deactivated, and never resumes after that.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls fn once after the given scaled (or real) seconds, unless this component is gone.
    using DelayedCallId = std::uint64_t;
    DelayedCallId After(double seconds, std::function<void()> fn);
    DelayedCallId AfterRealtime(double seconds, std::function<void()> fn);
    void CancelAfter(DelayedCallId id);
    void CancelAllAfters();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { m_wantsUpdate = false; }
    virtual void LateUpdate() { m_wantsLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // Single-instance components register and unregister their static Instance here.
    virtual void RegisterInstance() {}
    virtual void UnregisterInstance() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Physics2D;
    friend class ComponentLifecycle;

    GameObject* m_gameObject = nullptr;
    std::size_t m_registryIndex = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false;
    bool m_started = false;
    bool m_destroyed = false;
    bool m_wantsUpdate = true;
    bool m_wantsLateUpdate = true;
    // Whether this ever started a routine or a delayed call: most components never do, and
    // their destruction then skips the schedulers.
    bool m_ownsRoutines = false;
    bool m_ownsAfters = false;
};

}  // namespace engine

#include "GameObject.h"
