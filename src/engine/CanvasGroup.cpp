/*
 * Combines group settings by walking from an object up through its parents. Alphas multiply, while
 * a single enabled group that refuses decides either flag for everything below it. Results are
 * worked out afresh on each call.
 */
#include "CanvasGroup.h"

#include "GameObject.h"

namespace engine {

// An alpha of 0.5 on the object and 0.5 on its parent give 0.25; without groups the result is 1.
float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled())
                alpha *= g->alpha();
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable())
                return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts())
                return false;
    return true;
}

}  // namespace engine
