#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace cardmath {

// Keeps its (root) object across scene changes.
class ZebResidentObject : public engine::Component {
protected:
    void Awake() override { engine::GameObject::DontDestroyOnLoad(gameObject()); }
};

}  // namespace cardmath
