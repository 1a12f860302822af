#pragma once

#include "LayoutGroup.h"

namespace engine {

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return m_cellSize; }
    void set_cellSize(Vec2 size) { m_cellSize = size; }
    Vec2 spacing() const { return m_spacing; }
    void set_spacing(Vec2 spacing) { m_spacing = spacing; }
    Constraint constraint() const { return m_constraint; }
    void set_constraint(Constraint c) { m_constraint = c; }
    int constraintCount() const { return m_constraintCount; }
    void set_constraintCount(int count) { m_constraintCount = count < 1 ? 1 : count; }

    // Columns for n children under the current constraint and width.
    int Columns(int n) const;
    void Arrange() override;
    Vec2 preferredSize() const override;

private:
    Vec2 m_cellSize{100, 100};
    Vec2 m_spacing;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace engine
