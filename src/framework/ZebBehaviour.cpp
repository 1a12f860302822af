/*
 * Asks the engine to destroy the whole object, other components included.
 */
#include "ZebBehaviour.h"

#include "engine/GameObject.h"

namespace cardmath {

void ZebBehaviour::Kill() {
    engine::GameObject::Destroy(gameObject());
}

}  // namespace cardmath
