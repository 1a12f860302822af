/*
 * Turns two-finger touches into changes of the focused picture's scale and rotation. Each frame
 * Update compares the two touches with the pair kept from the frame before and applies the
 * difference, so the kept touches and angle must be refreshed before the next comparison. A finger
 * landing restarts that pair instead of moving the picture. Start and SetFocus choose the picture
 * that Update and ResetButtonClick act on.
 */
#include "account/OruImageControl.h"

#include "engine/GameObject.h"
#include "engine/KeyCode.h"
#include "engine/Transform.h"

#include <cmath>
#include <numbers>

namespace Nodo {

namespace {

// The angle between two screen points as vectors from the origin, in degrees (0..180).
float AngleBetween(engine::Vec2 a, engine::Vec2 b) {
    const float lengths = a.magnitude() * b.magnitude();
    if (lengths <= 0)
        return 0;
    // Rounding can push the quotient slightly past 1, where acos gives NaN.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

void OruImageControl::Start() {
    if (!myImageList.empty())
        myImage = myImageList.front();
    if (myImage)
        oldEulerAngle = myImage->transform().localEulerAngles();
}

void OruImageControl::SetFocus(const engine::GameObject* trans) {
    if (!trans)
        return;
    // No match leaves the focus as it was; among equal names the last in the list wins.
    for (const auto& image : myImageList)
        if (image && image->name() == trans->name())
            myImage = image;
}

void OruImageControl::ResetButtonClick() {
    if (!myImage)
        return;
    myImage->transform().set_localScale({1, 1, 1});
    myImage->transform().set_localEulerAngles(oldEulerAngle);
}

// The caller must have checked myImage. A refused scale changes nothing, not even the axes that
// were in range.
void OruImageControl::TryScale(engine::Vec3 scale) {
    const auto inside = [this](float v) { return v > 0.3f && v < maxSize; };
    if (inside(scale.x) && inside(scale.y) && inside(scale.z))
        myImage->transform().set_localScale(scale);
}

void OruImageControl::Update() {
    if (!myImage)
        return;
    engine::Transform& picture = myImage->transform();
    if (bEditorKeys && engine::Input::GetKeyDown(engine::KeyCode::Space)) {
        engine::Vec3 scale = picture.localScale();
        // From 1 the presses give 0.667 and 0.444; the next, 0.296, is refused.
        TryScale({scale.x - scale.x / 3, scale.y - scale.y / 3, scale.z});
    }
    if (engine::Input::touchCount() != 2)
        return;
    engine::Touch first = engine::Input::GetTouch(0);
    engine::Touch second = engine::Input::GetTouch(1);
    const engine::Vec2 a = Flip ? second.position : first.position;
    const engine::Vec2 b = Flip ? first.position : second.position;
    newTouchAngle = AngleBetween(a, b);
    // The sign holds the direction: a at (100, 0) and b at (0, 100) give -90.
    if (a.x * b.y - a.y * b.x > 0)
        newTouchAngle = -newTouchAngle;
    // Once the fingers have swapped roles the old angle has the other sign, so this frame starts
    // from the new one and turns by 0.
    if (changeAngle) {
        oldTouchAngle = newTouchAngle;
        changeAngle = false;
    }

    const bool began =
        first.phase == engine::TouchPhase::Began || second.phase == engine::TouchPhase::Began;
    if (!began) {
        // Fingers moving from 300 to 360 apart add 0.2 to x and y.
        const float grow = (engine::Vec2::Distance(first.position, second.position) -
                            engine::Vec2::Distance(oldTouch1.position, oldTouch2.position)) /
                           300.0f;
        engine::Vec3 scale = picture.localScale();
        TryScale({scale.x + grow, scale.y + grow, scale.z});
        engine::Vec3 angles = picture.localEulerAngles();
        angles.z += 5 * (newTouchAngle - oldTouchAngle);
        picture.set_localEulerAngles(angles);
        oldTouch1 = first;
        oldTouch2 = second;
    } else {
        oldTouch1 = first;
        oldTouch2 = second;
        const bool flip = second.position.y < first.position.y;
        if (flip != Flip) {
            Flip = flip;
            changeAngle = true;
            return;
        }
    }
    oldTouchAngle = newTouchAngle;
}

}  // namespace Nodo
