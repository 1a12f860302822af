/*
 * Decides whether a widget can respond and which colour shows it.
 */
#include "Selectable.h"

#include "CanvasGroup.h"
#include "GameObject.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject());
}

Color Selectable::StateTint(Color c) const {
    // Checked first, so the faded look wins over the pressed one, even if the widget was disabled
    // mid-press.
    if (!IsInteractable())
        return Color::Lerp(c, Color::FromBytes(200, 200, 200, 128), 0.5f);
    if (m_pressed) {
        // Darker by the usual pressed tint (200/255).
        constexpr float k = 200.0f / 255.0f;
        return {c.r * k, c.g * k, c.b * k, c.a};
    }
    return c;
}

}  // namespace engine
