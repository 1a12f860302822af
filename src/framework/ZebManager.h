#pragma once

#include <functional>

#include "ZebBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace cardmath {

// Base of all managers.
class ZebManager : public ZebBehaviour {
public:
    void Clear() override {}

protected:
    // A timed step of a manager: on the framework's scheduler when one runs, else on the
    // engine's delayed calls. Either way it ends with this manager.
    void RunLater(float seconds, std::function<void()> fn);
};

// How a manager takes its static Instance when it wakes: the asset and UI managers keep the
// first one (a later one destroys its own object), the others let the latest take over.
enum class ZebInstancePolicy { KeepFirst, LatestWins };

// A manager reached through T::Instance(). The slot is a weak handle, so it reads null once
// the registered manager is destroyed.
template <class T, ZebInstancePolicy Policy = ZebInstancePolicy::LatestWins>
class ZebManagerOf : public ZebManager {
public:
    static T* Instance() { return s_instance.get(); }

protected:
    void Awake() override { RegisterManager(); }

    // Call first in Awake; false means this one stood down and is being destroyed.
    bool RegisterManager() {
        T* self = static_cast<T*>(this);
        if constexpr (Policy == ZebInstancePolicy::KeepFirst) {
            if (s_instance && s_instance.get() != self) {
                engine::GameObject::Destroy(gameObject());
                return false;
            }
            s_instance = self;
            // The engine's object already survives scene loads; a manager placed on its own
            // keeps its object too.
            if (!gameObject()->parent())
                engine::GameObject::DontDestroyOnLoad(gameObject());
        } else {
            s_instance = self;
        }
        return true;
    }

private:
    static inline engine::Ref<T> s_instance;
};

}  // namespace cardmath
