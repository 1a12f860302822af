/*
 * Runs component hooks through Guard and uses flags on the component to decide whether each is
 * due. Activation wakes and enables components; destruction retires them first, then removes them
 * from their owner. Hooks can change the object they run on, so the walks over several components
 * hold weak references and check each one again before use.
 */
#include "ComponentLifecycle.h"

#include <exception>

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"

namespace engine {

template <class F>
void ComponentLifecycle::Guard(Component& c, std::string_view hook, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(hook, " of a component on '", c.name(), "' threw: ", e.what());
    } catch (...) {
        Log::Error(hook, " of a component on '", c.name(), "' threw");
    }
}

void ComponentLifecycle::Awaken(Component& c) {
    if (c.m_awoken || c.m_destroyed)
        return;
    // Set before the hook runs, so a nested call during Awake does nothing and an Awake that
    // throws isn't tried again.
    c.m_awoken = true;
    // The instance is registered first so that code run from Awake can already find it.
    c.RegisterInstance();
    Guard(c, "Awake", [&] { c.Awake(); });
}

void ComponentLifecycle::Enable(Component& c) {
    if (c.m_enableCalled || c.m_destroyed)
        return;
    c.m_enableCalled = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void ComponentLifecycle::Disable(Component& c) {
    if (!c.m_enableCalled)
        return;
    // Cleared before the hook, so an OnDisable that leads back here doesn't run twice.
    c.m_enableCalled = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentLifecycle::Start(Component& c) {
    // There is no check for an earlier Start here, so the caller must call this once per
    // component.
    c.m_started = true;
    Guard(c, "Start", [&] { c.Start(); });
}

void ComponentLifecycle::Update(Component& c) {
    Guard(c, "Update", [&] { c.Update(); });
}

void ComponentLifecycle::LateUpdate(Component& c) {
    Guard(c, "LateUpdate", [&] { c.LateUpdate(); });
}

void ComponentLifecycle::Focus(Component& c, bool focused) {
    Guard(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
}

void ComponentLifecycle::Retire(Component& c) {
    if (c.m_destroyed)
        return;
    // OnDisable runs before the component is marked destroyed and may still start routines or
    // delayed calls; the stops at the end catch those. From the mark on, new ones are refused, so
    // OnDestroy can't leave any behind.
    Disable(c);
    c.m_destroyed = true;
    // A component that never woke gets no OnDestroy and has no instance registration to undo.
    if (c.m_awoken) {
        Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
        c.UnregisterInstance();
    }
    c.StopAllCoroutines();
    c.CancelAllAfters();
}

void ComponentLifecycle::ActivationChanged(GameObject& object, bool active) {
    // Hooks may add or remove components, which would upset a loop over the live list. Components
    // added meanwhile aren't part of this pass.
    std::vector<Ref<Component>> components;
    for (const auto& c : object.m_components)
        components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c || c->m_destroyed)
            continue;
        if (active) {
            Awaken(*c);
            // Checked after Awaken, since Awake may have disabled the component or deactivated the
            // object.
            if (c->m_enabled && object.activeInHierarchy())
                Enable(*c);
        } else {
            Disable(*c);
            // Deactivating an object ends the routines of its components.
            c->StopAllCoroutines();
        }
    }
}

void ComponentLifecycle::DestroyNow(GameObject& object) {
    // Destroy hooks may add components or children to the dying subtree: those are retired
    // in later rounds (bounded, so a hook that always adds cannot hang the frame).
    // The walk runs no hooks, so it may mark and collect through plain pointers; only the
    // components, whose hooks run next, are held by weak handles.
    for (int round = 0; round < 8; ++round) {
        std::vector<Ref<Component>> components;
        object.ForEachInSubtree(
            [&](const GameObject& o) {
                const_cast<GameObject&>(o).m_destroyPending = true;
                for (const auto& c : o.m_components)
                    if (!c->m_destroyed)
                        components.emplace_back(c.get());
            },
            true);
        // Retired components are skipped when collecting, so an empty round means the hooks added
        // nothing more.
        if (components.empty())
            break;
        for (auto& c : components)
            if (c)
                Retire(*c);
    }
    if (Engine* engine = Engine::Current())
        engine->Delete(&object);
}

void ComponentLifecycle::DestroyNow(Component& component) {
    // Retiring comes first so the hooks run while the component is still in its object's list.
    // After the erase the reference must not be used.
    Retire(component);
    GameObject* owner = component.gameObject();
    std::erase_if(owner->m_components, [&](const auto& c) { return c.get() == &component; });
}

}  // namespace engine
