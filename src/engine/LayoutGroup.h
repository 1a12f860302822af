#pragma once

#include <vector>

#include "Component.h"
#include "Tracked.h"
#include "Vector.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Arranges the active UI children of its object, from the top-left corner inward by the
// padding, once a frame before drawing (or at once with Arrange). Children are anchored at
// the parent's top-left; their pivots are respected.
class LayoutGroup : public Component, public Tracked<LayoutGroup> {
public:
    RectOffset padding() const { return m_padding; }
    void set_padding(RectOffset padding) { m_padding = padding; }

    // Places the children now.
    virtual void Arrange() = 0;
    // The size the children need, padding included.
    virtual Vec2 preferredSize() const = 0;

    // Applies the content size fitters (innermost first), then arranges every active layout
    // group (outermost first).
    static void ArrangeAll();

protected:
    // Places a child's top-left corner at (x, y) below and right of the parent's top-left.
    static void Place(RectTransform& child, float x, float y, Vec2 size);
    std::vector<RectTransform*> Children() const;

private:
    RectOffset m_padding;
};

}  // namespace engine
