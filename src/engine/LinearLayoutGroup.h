#pragma once

#include "LayoutGroup.h"

namespace engine {

enum class Alignment { Start, Center, End };

// One column (vertical) or one row (horizontal) of children at their own sizes.
class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(bool vertical) : m_vertical(vertical) {}

    float spacing() const { return m_spacing; }
    void set_spacing(float spacing) { m_spacing = spacing; }
    // Across the main axis: left/centre/right in a column, top/middle/bottom in a row.
    Alignment childAlignment() const { return m_alignment; }
    void set_childAlignment(Alignment alignment) { m_alignment = alignment; }
    // Stretch every child across the main axis to the parent's inner size.
    bool childControlCrossSize() const { return m_controlCross; }
    void set_childControlCrossSize(bool control) { m_controlCross = control; }

    void Arrange() override;
    Vec2 preferredSize() const override;

private:
    bool m_vertical;
    float m_spacing = 0;
    Alignment m_alignment = Alignment::Start;
    bool m_controlCross = false;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine
