#pragma once

#include <string_view>

namespace engine {

class Component;
class GameObject;

// The engine's side of the component hooks: each runs at most when the rules allow (Awake
// once, OnEnable/OnDisable paired, OnDestroy once after Awake). An exception from a hook is
// logged, never passed on.
class ComponentLifecycle {
public:
    static void Awaken(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Start(Component& c);
    static void Update(Component& c);
    static void LateUpdate(Component& c);
    static void Focus(Component& c, bool focused);
    // OnDisable (if enabled), OnDestroy (if awake), routines and delayed calls stopped.
    static void Retire(Component& c);
    // Runs the activation hooks of an object whose activeInHierarchy just changed.
    static void ActivationChanged(GameObject& object, bool active);
    // Deletes an object and its subtree now, with the hooks.
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);

    template <class F>
    static void Guard(Component& c, std::string_view hook, F&& fn);
};

}  // namespace engine
