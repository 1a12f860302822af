/*
 * Derives a UI object's size and position from its anchors, pivot and parent on each call, caching
 * nothing. size() feeds rect(), and localPosition() feeds LocalMatrix(). ParentRect asks the
 * parent for its own rect(), so one query can climb the whole chain of UI parents.
 */
#include "RectTransform.h"

#include "GameObject.h"

namespace engine {

void RectTransform::Stretch() {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
}

Rect RectTransform::ParentRect() const {
    GameObject* p = m_owner.parent();
    if (!p)
        return {};
    if (const RectTransform* rt = p->rectTransform())
        return rt->rect();
    return {};
}

Vec2 RectTransform::AnchorSpan(const Rect& parent) const {
    return {(m_anchorMax.x - m_anchorMin.x) * parent.width,
            (m_anchorMax.y - m_anchorMin.y) * parent.height};
}

Vec2 RectTransform::size() const {
    return AnchorSpan(ParentRect()) + m_sizeDelta;
}

void RectTransform::set_size(Vec2 size) {
    // Only the delta is stored: in a 200 wide parent, anchors 0.25..0.75 span 100, so a width of
    // 120 stores 20. If the parent resizes later, the size follows the span.
    m_sizeDelta = size - AnchorSpan(ParentRect());
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Vec3 RectTransform::localPosition() const {
    const Rect parent = ParentRect();
    const Vec2 anchorMinPoint = parent.min() + Vec2::Scale(m_anchorMin, parent.size());
    // The pivot picks the point within the anchor span: for a parent from x = -100 to 100, anchors
    // 0.25..0.75 and pivot 0.5, it is -50 + 0.5 * 100 = 0.
    const Vec2 reference = anchorMinPoint + Vec2::Scale(m_pivot, AnchorSpan(parent));
    const Vec2 p = reference + m_anchoredPosition;
    return {p.x, p.y, m_localPosition.z};
}

void RectTransform::set_localPosition(Vec3 position) {
    const Vec3 current = localPosition();
    // Shifts by the difference, leaving the anchors alone. Only z is kept in m_localPosition; x
    // and y are derived.
    m_anchoredPosition += Vec2(position.x - current.x, position.y - current.y);
    m_localPosition.z = position.z;
}

Affine2D RectTransform::LocalMatrix() const {
    return Affine2D::TRS(localPosition().xy(), m_localEulerAngles.z, m_localScale.xy());
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Affine2D m = LocalToWorldMatrix();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
            m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Affine2D m = LocalToWorldMatrix();
    const Vec2 s = m.Scale();
    // A zero scale has no inverse, and a rectangle flattened that way has no area to hit.
    if (s.x == 0 || s.y == 0)
        return false;
    return rect().Contains(m.Inverse().Apply(world));
}

}  // namespace engine
