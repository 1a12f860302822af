#pragma once

#include <array>

#include "Rect.h"
#include "Transform.h"

namespace engine {

// The layout of a UI object inside its parent's rectangle: anchors (fractions of the parent
// rectangle), pivot (fraction of its own), anchored position (pivot relative to the anchor
// reference point) and size delta (size beyond the anchors' span). Local space has its origin
// at the pivot.
class RectTransform final : public Transform {
public:
    explicit RectTransform(GameObject& owner) : Transform(owner) {}

    Vec2 anchorMin() const { return m_anchorMin; }
    void set_anchorMin(Vec2 v) { m_anchorMin = v; }
    Vec2 anchorMax() const { return m_anchorMax; }
    void set_anchorMax(Vec2 v) { m_anchorMax = v; }
    Vec2 pivot() const { return m_pivot; }
    void set_pivot(Vec2 v) { m_pivot = v; }
    Vec2 anchoredPosition() const { return m_anchoredPosition; }
    void set_anchoredPosition(Vec2 v) { m_anchoredPosition = v; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void set_sizeDelta(Vec2 v) { m_sizeDelta = v; }

    // Sets both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max) { m_anchorMin = min, m_anchorMax = max; }
    // Fills the parent: anchors 0..1, no size delta, centred.
    void Stretch();
    // The actual size, and the rectangle in local space (min corner at -pivot * size).
    Vec2 size() const;
    void set_size(Vec2 size);
    Rect rect() const;
    // The parent's rectangle in the parent's local space (empty at a non-UI parent).
    Rect ParentRect() const;

    Vec3 localPosition() const override;
    void set_localPosition(Vec3 position) override;
    Affine2D LocalMatrix() const override;

    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    // True when the world point (screen pixels under a canvas) lies inside the rectangle.
    bool ContainsWorldPoint(Vec2 world) const;

private:
    Vec2 AnchorSpan(const Rect& parent) const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100, 100};
};

}  // namespace engine
