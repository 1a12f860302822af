#pragma once

#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "engine/Vector.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Nodo {

// A touch picture viewer: two fingers pinch the focused picture's scale (between 0.3 and
// maxSize) and turn it about the axis into the screen.
class OruImageControl : public engine::SingleInstance<OruImageControl> {
public:
    // The pictures that can be focused, and the focused one (the first at start).
    std::vector<engine::Ref<engine::GameObject>> myImageList;
    engine::Ref<engine::GameObject> myImage;
    engine::Touch oldTouch1;
    engine::Touch oldTouch2;
    float oldTouchAngle = 0;
    float newTouchAngle = 0;
    engine::Vec3 oldEulerAngle;
    bool Flip = false;
    bool changeAngle = false;
    std::string logStr;
    float maxSize = 1.5f;
    // The space key shrinks the picture by a third (a developer's run on a desktop).
    bool bEditorKeys = false;

    // Focuses the picture of the list with the name of `trans`.
    void SetFocus(const engine::GameObject* trans);
    // Scale 1 and the rotation it had at start.
    void ResetButtonClick();

protected:
    void Start() override;
    void Update() override;

private:
    // Applies a new scale only when x, y and z all lie strictly between 0.3 and maxSize.
    void TryScale(engine::Vec3 scale);
};

}  // namespace Nodo
