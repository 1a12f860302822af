#pragma once

#include "Component.h"

namespace engine {

class GameObject;

// Settings for a UI subtree: alpha multiplies every colour below it, interactable=false
// disables its widgets, blocksRaycasts=false lets taps pass through its graphics.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void set_alpha(float alpha) { m_alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool interactable() const { return m_interactable; }
    void set_interactable(bool interactable) { m_interactable = interactable; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void set_blocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

    // The combined effect of the enabled groups on an object and its ancestors.
    static float AlphaOf(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

}  // namespace engine
