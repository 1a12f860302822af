#pragma once

#include "Component.h"
#include "Engine.h"
#include "GameObject.h"
#include "Log.h"
#include "Ref.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Find-or-create: the single live T, found in the scene or made on an object of its own that
// survives scene loads. T derives from Singleton<T> and names itself with
// `static constexpr const char* className`. Once an instance has been destroyed the
// application is taken to be quitting and no new one is made.
//
// Re-entrant: a T made here is the instance from just before its Awake runs, so an Awake
// (or anything it calls) that asks for Instance() gets it rather than a second one or a wait
// on the lock. Frame-loop thread only; the lock only keeps a stray second thread out.
template <class T>
class Singleton : public Component {
public:
    static T* Instance();

    static inline bool applicationIsQuitting = false;

protected:
    void RegisterInstance() override {
        if (s_creating)
            s_instance = static_cast<T*>(this);
    }
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static std::vector<T*> FindLive();

    static inline Ref<T> s_instance;
    static inline std::recursive_mutex s_lock;
    // Set while Instance() adds the new T, whose wake then publishes it.
    static inline bool s_creating = false;
};

template <class T>
std::vector<T*> Singleton<T>::FindLive() {
    std::vector<T*> found;
    Engine* engine = Engine::Current();
    if (!engine)
        return found;
    std::vector<GameObject*> roots = engine->sceneRoots();
    for (GameObject* root : engine->persistentRoots())
        roots.push_back(root);
    for (GameObject* root : roots)
        for (T* t : root->GetComponentsInChildren<T>())
            if (!t->gameObject()->isDestroying())
                found.push_back(t);
    return found;
}

template <class T>
T* Singleton<T>::Instance() {
    if (applicationIsQuitting) {
        Log::Warning("[Singleton] Instance '", T::className,
                     "' already destroyed on application quit. Won't create again - "
                     "returning null.");
        return nullptr;
    }
    std::lock_guard lock(s_lock);
    if (!s_instance) {
        std::vector<T*> live = FindLive();
        if (live.size() > 1) {
            s_instance = live.front();
            Log::Error(
                "[Singleton] Something went really wrong  - there should never be "
                "more than 1 singleton! Reopening the scene might fix it.");
            return s_instance.get();
        }
        if (live.empty()) {
            GameObject* object = GameObject::Create(std::string("(singleton) ") + T::className);
            GameObject::DontDestroyOnLoad(object);
            s_creating = true;
            T* made = object->AddComponent<T>();
            s_creating = false;
            s_instance = made;
            Log::Info("[Singleton] An instance of ", T::className, " is needed in the scene, so '",
                      object->name(), "' was created with DontDestroyOnLoad.");
        } else {
            s_instance = live.front();
            Log::Info("[Singleton] Using instance already created: ",
                      s_instance->gameObject()->name());
        }
    }
    return s_instance.get();
}

}  // namespace engine
