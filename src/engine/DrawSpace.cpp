/*
 * Turns a rectangle in a UI object's local space into a draw command's window rectangle, pivot,
 * turn and mirroring. Points go through the affine map to y-up screen pixels, then are flipped
 * against the screen height.
 */
#include "DrawSpace.h"

#include <algorithm>

#include "RectTransform.h"
#include "Screen.h"

namespace engine {

DrawSpace DrawSpace::Of(const RectTransform& rect) {
    return {rect.LocalToWorldMatrix(), static_cast<float>(Screen::height())};
}

Vec2 DrawSpace::ToWindow(Vec2 local) const {
    const Vec2 p = m_toScreen.Apply(local);
    return {p.x, m_screenHeight - p.y};
}

void DrawSpace::Place(DrawCommand& cmd, Vec2 localMin, Vec2 localSize) const {
    Place(cmd, m_toScreen.Apply({0, 0}), m_toScreen.Scale(), m_toScreen.RotationDegrees(), localMin,
          localSize, m_screenHeight);
}

// With height 1000, origin (100, 200), scale (2, 2), localMin (-10, -5) and size (20, 10), the
// corners are (80, 190) and (120, 210), giving rect {80, 790, 40, 20} and pivot (100, 800).
void DrawSpace::Place(DrawCommand& cmd, Vec2 origin, Vec2 scale, float degreesCcw, Vec2 localMin,
                      Vec2 localSize, float screenHeight) {
    const float H = screenHeight;
    const Vec2 a = origin + Vec2::Scale(localMin, scale);
    const Vec2 b = origin + Vec2::Scale(localMin + localSize, scale);
    // A negative scale swaps the corners; min and max keep the size non-negative.
    const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    cmd.rect = {minX, H - maxY, maxX - minX, maxY - minY};
    cmd.pivot = {origin.x, H - origin.y};
    cmd.rotation = -degreesCcw;
    cmd.flipX = scale.x < 0;
    cmd.flipY = scale.y < 0;
}

}  // namespace engine
