/*
 * Scrolls by turning each request into an offset, clamping it to the content's overflow and
 * shifting the content by the difference. Drags, ScrollBy and the normalized setters all end in
 * SetOffset, which moves the content and raises the change event. The position isn't cached: Range
 * and Offset work it out from the transforms on each call.
 */
#include "ScrollRect.h"

#include <algorithm>

#include "GameObject.h"
#include "RectTransform.h"

namespace engine {

// The offset is how far the content's top-left corner sits from the viewport's top-left:
// x from 0 (left edges aligned) to -range.x, y from 0 (tops aligned) to +range.y.

namespace {
struct Edges {
    float left, top;
};

Edges ContentEdges(const RectTransform& content) {
    const Vec3 p = content.localPosition();
    const Rect r = content.rect();
    const Vec3 s = content.localScale();
    // Scale applies about the content's own origin before its position is added. With p.y 10, r.y
    // -100, height 200 and scale 0.5, the top is 10 + 100 * 0.5 = 60.
    return {p.x + r.x * s.x, p.y + (r.y + r.height) * s.y};
}
}  // namespace

void ScrollRect::set_content(GameObject* content) {
    m_content = content;
    // Setting the offset it already has pulls new content into range; content already within range
    // stays put and raises no event.
    SetOffset(Offset());
}

Vec2 ScrollRect::Range() const {
    const GameObject* content = m_content.get();
    if (!content || !content->rectTransform() || !rectTransform())
        return {};
    const Vec2 view = rectTransform()->size();
    const Vec2 size =
        Vec2::Scale(content->rectTransform()->size(), content->rectTransform()->localScale().xy());
    return {std::max(0.0f, size.x - view.x), std::max(0.0f, size.y - view.y)};
}

Vec2 ScrollRect::Offset() const {
    const GameObject* content = m_content.get();
    if (!content || !content->rectTransform() || !rectTransform())
        return {};
    const Rect view = rectTransform()->rect();
    Vec2 topLeft{view.x, view.y + view.height};
    // The content's edges are in its parent's space: a viewport object may lie between.
    const GameObject* holder = content->parent();
    if (holder && holder != gameObject())
        topLeft = holder->transform().InverseTransformPoint(transform().TransformPoint(topLeft));
    const Edges e = ContentEdges(*content->rectTransform());
    return {e.left - topLeft.x, e.top - topLeft.y};
}

void ScrollRect::SetOffset(Vec2 offset) {
    GameObject* content = m_content.get();
    if (!content || !content->rectTransform())
        return;
    const Vec2 range = Range();
    const Vec2 clamped{std::clamp(offset.x, -range.x, 0.0f), std::clamp(offset.y, 0.0f, range.y)};
    const Vec2 now = Offset();
    RectTransform* rt = content->rectTransform();
    // Adding the difference works whatever the anchors are. With range 100, offset 90 and a
    // request for 130, the content moves by 10. Pushing further at the edge gives no difference,
    // so no event.
    rt->set_anchoredPosition(rt->anchoredPosition() + (clamped - now));
    if (clamped != now)
        m_onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::ScrollBy(Vec2 delta) {
    if (!m_horizontal)
        delta.x = 0;
    if (!m_vertical)
        delta.y = 0;
    SetOffset(Offset() + delta);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    // The pointer moves in screen pixels; the content in viewport units.
    const Vec2 local = transform().LocalToWorldMatrix().Inverse().ApplyVector(e.delta);
    ScrollBy(local);
}

float ScrollRect::verticalNormalizedPosition() const {
    const float range = Range().y;
    // Offset grows downwards while the normalized position grows upwards: offset 25 of range 100
    // reads 0.75. Without overflow it reads 1, the top.
    return range <= 0 ? 1.0f : 1.0f - Offset().y / range;
}

void ScrollRect::set_verticalNormalizedPosition(float p) {
    SetOffset({Offset().x, (1.0f - std::clamp(p, 0.0f, 1.0f)) * Range().y});
}

float ScrollRect::horizontalNormalizedPosition() const {
    const float range = Range().x;
    return range <= 0 ? 0.0f : -Offset().x / range;
}

void ScrollRect::set_horizontalNormalizedPosition(float p) {
    SetOffset({-std::clamp(p, 0.0f, 1.0f) * Range().x, Offset().y});
}

}  // namespace engine
