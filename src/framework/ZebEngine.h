#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/SingleInstance.h"

namespace cardmath {

// Starts the essential managers (assets, UI) when the first scene that carries it wakes, and
// keeps them for the run. A second engine in a later scene stands down with its managers.
class ZebEngine : public engine::SingleInstance<ZebEngine, engine::SecondInstance::RemovesItself> {
public:
    // A new child object named after T's class with a T on it.
    template <class T>
    T* AddManager() {
        engine::GameObject* object = engine::GameObject::Create(T::className, gameObject());
        return object->AddComponent<T>();
    }
    void InitManagers();

protected:
    void Awake() override;
};

}  // namespace cardmath
