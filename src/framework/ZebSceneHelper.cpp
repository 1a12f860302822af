/*
 * Switches a chosen set of an object's children together; a null parent makes the call do nothing.
 */
#include "ZebSceneHelper.h"

#include "engine/GameObject.h"

namespace cardmath {

void ZebSceneHelper::SetChildrenActive(engine::GameObject* parent, bool act,
                                       const std::vector<std::string>& childrenNames) {
    if (!parent)
        return;
    for (const std::string& name : childrenNames)
        if (engine::GameObject* child = parent->Find(name))
            child->SetActive(act);
}

}  // namespace cardmath
