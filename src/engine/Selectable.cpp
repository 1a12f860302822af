#include "Selectable.h"

#include "CanvasGroup.h"
#include "GameObject.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject());
}

}  // namespace engine
