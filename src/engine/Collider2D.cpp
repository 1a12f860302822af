/*
 * Answers point and shape overlap queries for boxes and circles from their current world
 * transforms. Each Overlaps finds the other shape's type by dynamic_cast and picks a routine:
 * separating axes for two boxes, centre distance for two circles, and CircleBox for a mixed pair
 * whichever side asks. Touching counts as overlapping throughout.
 */
#include "Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GameObject.h"

namespace engine {

namespace {
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// Separating axis test of two convex quads.
bool QuadsOverlap(const Vec2 a[4], const Vec2 b[4]) {
    // Both quads supply axes, since a gap may show along the edge normals of just one of them.
    for (const Vec2* poly : {a, b})
        for (int i = 0; i < 4; ++i) {
            const Vec2 edge = poly[(i + 1) % 4] - poly[i];
            // The normal keeps the edge's length: both quads are projected on the same axis, so
            // the scale doesn't affect the comparison.
            const Vec2 axis{-edge.y, edge.x};
            float minA = std::numeric_limits<float>::max(), maxA = -minA;
            float minB = minA, maxB = -minA;
            for (int k = 0; k < 4; ++k) {
                minA = std::min(minA, Dot(a[k], axis));
                maxA = std::max(maxA, Dot(a[k], axis));
                minB = std::min(minB, Dot(b[k], axis));
                maxB = std::max(maxB, Dot(b[k], axis));
            }
            if (maxA < minB || maxB < minA)
                return false;
        }
    return true;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    // The clamp keeps the nearest point on the segment. For a = (0,0), b = (4,0), p = (6,1), t is
    // 24/16 = 1.5, clamped to 1, so the distance is measured to b. A zero-length segment uses a.
    const float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

bool CircleBox(const CircleCollider2D& c, const BoxCollider2D& b) {
    const Vec2 center = c.worldCenter();
    // The edge tests alone would miss a small circle lying wholly inside the box.
    if (b.OverlapPoint(center))
        return true;
    Vec2 corners[4];
    b.WorldCorners(corners);
    for (int i = 0; i < 4; ++i)
        if (DistanceToSegment(center, corners[i], corners[(i + 1) % 4]) <= c.worldRadius())
            return true;
    return false;
}
}  // namespace

void BoxCollider2D::WorldCorners(Vec2 out[4]) const {
    const Affine2D m = transform().LocalToWorldMatrix();
    const Vec2 h = m_size / 2, o = offset();
    out[0] = m.Apply({o.x - h.x, o.y - h.y});
    out[1] = m.Apply({o.x + h.x, o.y - h.y});
    out[2] = m.Apply({o.x + h.x, o.y + h.y});
    out[3] = m.Apply({o.x - h.x, o.y + h.y});
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    const Affine2D m = transform().LocalToWorldMatrix();
    const Vec2 s = m.Scale();
    // A transform flattened on an axis has no inverse, so such a box contains no point.
    if (s.x == 0 || s.y == 0)
        return false;
    // In the box's own space rotation and scale drop out, leaving two comparisons with the half
    // size.
    const Vec2 local = m.Inverse().Apply(world) - offset();
    return std::abs(local.x) <= m_size.x / 2 && std::abs(local.y) <= m_size.y / 2;
}

bool BoxCollider2D::Overlaps(const Collider2D& other) const {
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&other)) {
        Vec2 a[4], b[4];
        WorldCorners(a);
        box->WorldCorners(b);
        return QuadsOverlap(a, b);
    }
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&other))
        return CircleBox(*circle, *this);
    // A shape of another type counts as not overlapping.
    return false;
}

Vec2 CircleCollider2D::worldCenter() const {
    return transform().LocalToWorldMatrix().Apply(offset());
}

float CircleCollider2D::worldRadius() const {
    const Vec2 s = transform().LocalToWorldMatrix().Scale();
    // A circle stays a circle under uneven scale: radius 0.5 scaled by 2 and 3 becomes 1.5.
    return m_radius * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    return Vec2::Distance(world, worldCenter()) <= worldRadius();
}

bool CircleCollider2D::Overlaps(const Collider2D& other) const {
    if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&other))
        return Vec2::Distance(worldCenter(), circle->worldCenter()) <=
               worldRadius() + circle->worldRadius();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&other))
        return CircleBox(*this, *box);
    return false;
}

}  // namespace engine
