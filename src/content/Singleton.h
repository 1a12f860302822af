/*
 * Gives each component type T one shared instance, found in the running engine or created on
 * demand. Instance returns the cached s_instance if it is set; otherwise FindLive searches the
 * object trees, and an object is made only if that finds none. OnDestroy sets a flag that makes
 * later Instance calls return null, so callers must check the result.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"

#include <mutex>
#include <string>
#include <vector>

namespace cardmath {

// Finds or creates the single live T. T derives from Singleton<T> and names itself with
// `static constexpr const char* className`. Once an instance has been destroyed the
// application is taken to be quitting and no new one is made.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance();

    // Kept separately for each T. Nothing in this class sets it back to false.
    static inline bool applicationIsQuitting = false;

protected:
    // An override in T must call this one, or Instance could create a new object during shutdown.
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    // Collects each T in the scene and persistent trees, leaving out those whose object is being
    // destroyed.
    static std::vector<T*> FindLive();

    static inline engine::Ref<T> s_instance;
    static inline std::mutex s_lock;
};

template <class T>
std::vector<T*> Singleton<T>::FindLive() {
    std::vector<T*> found;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine)
        return found;
    // Scene roots come first, so an instance in the scene is preferred to a persistent one when
    // Instance takes the front.
    std::vector<engine::GameObject*> roots = engine->sceneRoots();
    for (engine::GameObject* root : engine->persistentRoots())
        roots.push_back(root);
    for (engine::GameObject* root : roots)
        for (T* t : root->GetComponentsInChildren<T>())
            if (!t->gameObject()->isDestroying())
                found.push_back(t);
    return found;
}

template <class T>
T* Singleton<T>::Instance() {
    if (applicationIsQuitting) {
        engine::Log::Warning("[Singleton] Instance '", T::className,
                             "' already destroyed on application quit. Won't create again - "
                             "returning null.");
        return nullptr;
    }
    // std::mutex is not recursive: code that runs under this lock must not call Instance for the
    // same T.
    std::lock_guard lock(s_lock);
    if (!s_instance) {
        std::vector<T*> live = FindLive();
        // The first one found is used and the others are left alive; only the log tells of them.
        if (live.size() > 1) {
            s_instance = live.front();
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be "
                "more than 1 singleton! Reopening the scene might fix it.");
            return s_instance.get();
        }
        // Only an instance created here is made persistent; one found in a scene keeps the
        // lifetime it had.
        if (live.empty()) {
            engine::GameObject* object =
                engine::GameObject::Create(std::string("(singleton) ") + T::className);
            s_instance = object->AddComponent<T>();
            engine::GameObject::DontDestroyOnLoad(object);
            engine::Log::Info("[Singleton] An instance of ", T::className,
                              " is needed in the scene, so '", object->name(),
                              "' was created with DontDestroyOnLoad.");
        } else {
            s_instance = live.front();
            engine::Log::Info("[Singleton] Using instance already created: ",
                              s_instance->gameObject()->name());
        }
    }
    return s_instance.get();
}

}  // namespace cardmath
