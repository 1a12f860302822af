/*
 * Sets children one after another along the main axis and aligns or stretches each across it.
 * Arrange works within the group's current size, while preferredSize only adds up what the
 * children need; neither resizes the group.
 */
#include "LinearLayoutGroup.h"

#include <algorithm>

#include "RectTransform.h"

namespace engine {

void LinearLayoutGroup::Arrange() {
    RectTransform* self = rectTransform();
    if (!self)
        return;
    const RectOffset pad = padding();
    const Vec2 inner = self->size() - Vec2(pad.left + pad.right, pad.top + pad.bottom);
    float along = m_vertical ? pad.top : pad.left;
    for (RectTransform* child : Children()) {
        Vec2 size = child->size();
        // Refers into `size`, so stretching changes what Place receives.
        float& cross = m_vertical ? size.x : size.y;
        const float room = m_vertical ? inner.x : inner.y;
        if (m_controlCross)
            cross = room;
        // Room 100 and a child of 60 leave 40: offset 0, 20 or 40. A child larger than the room
        // gets a negative offset unless aligned to Start.
        const float slack = room - cross;
        const float offset = m_alignment == Alignment::Start    ? 0
                             : m_alignment == Alignment::Center ? slack / 2
                                                                : slack;
        if (m_vertical)
            Place(*child, pad.left + offset, along, size);
        else
            Place(*child, along, pad.top + offset, size);
        along += (m_vertical ? size.y : size.x) + m_spacing;
    }
}

Vec2 LinearLayoutGroup::preferredSize() const {
    const RectOffset pad = padding();
    float along = 0, cross = 0;
    const auto children = Children();
    for (const RectTransform* child : children) {
        const Vec2 s = child->size();
        along += m_vertical ? s.y : s.x;
        cross = std::max(cross, m_vertical ? s.x : s.y);
    }
    // Three children of 20 with spacing 5 need 70. The test also keeps the unsigned size() - 1
    // from wrapping when there are none.
    if (children.size() > 1)
        along += m_spacing * static_cast<float>(children.size() - 1);
    return m_vertical ? Vec2(cross + pad.left + pad.right, along + pad.top + pad.bottom)
                      : Vec2(along + pad.left + pad.right, cross + pad.top + pad.bottom);
}

}  // namespace engine
