#pragma once

#include "Component.h"
#include "Rect.h"

namespace engine {

class GameObject;

// Clips its UI subtree to its own rectangle: nothing outside is drawn or tapped.
class RectMask2D : public Component {
public:
    // The screen rectangle (origin bottom-left) of the enabled masks above and on an object,
    // intersected; false when there is none.
    static bool ClipOf(const GameObject& object, Rect& clip);
};

}  // namespace engine
