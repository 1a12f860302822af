/*
 * Turns per-corner distances into an outline and queues it as one polygon command. LocalCorners
 * works in the rect's local space, and Emit converts each corner to window space while keeping the
 * other fields the caller set in the command.
 */
#include "PolygonGraphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "RectTransform.h"

namespace engine {

std::vector<Vec2> PolygonGraphic::LocalCorners() const {
    std::vector<Vec2> corners;
    const RectTransform* rt = rectTransform();
    if (!rt)
        return corners;
    const Rect r = rt->rect();
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const float radius = std::min(r.width, r.height) / 2;
    corners.reserve(static_cast<size_t>(m_sides));
    for (int k = 0; k < m_sides; ++k) {
        const float d = k < static_cast<int>(m_distances.size())
                            ? std::max(m_distances[static_cast<size_t>(k)], 0.0f)
                            : 1.0f;
        const float degrees =
            m_rotation + 360.0f * static_cast<float>(k) / static_cast<float>(m_sides);
        // Sine drives x and cosine y, so 0 degrees is up and angles grow clockwise: with 4 sides
        // and no rotation, k = 1 is 90 degrees, a corner to the right.
        const float a = degrees * std::numbers::pi_v<float> / 180;
        corners.push_back(
            {centre.x + std::sin(a) * radius * d, centre.y + std::cos(a) * radius * d});
    }
    return corners;
}

void PolygonGraphic::Emit(DrawCommand cmd, const DrawSpace& space, DrawList& list) const {
    cmd.kind = DrawKind::Polygon;
    for (Vec2 corner : LocalCorners())
        cmd.points.push_back(space.ToWindow(corner));
    list.commands.push_back(std::move(cmd));
}

}  // namespace engine
