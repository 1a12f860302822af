/*
 * Lays children out in equal cells, row by row, and works out the size such a grid would like.
 * Arrange and preferredSize both take the column count from Columns, which is at least 1 and so
 * can be divided by.
 */
#include "GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "RectTransform.h"

namespace engine {

int GridLayoutGroup::Columns(int n) const {
    switch (m_constraint) {
        case Constraint::FixedColumnCount:
            return m_constraintCount;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns. The floor of 1 covers
            // an empty group.
            return std::max(1, (n + m_constraintCount - 1) / m_constraintCount);
        case Constraint::Flexible:
            break;
    }
    const RectTransform* self = rectTransform();
    const float width = self ? self->size().x - padding().left - padding().right : 0;
    const float step = m_cellSize.x + m_spacing.x;
    // A row has one gap fewer than cells, so one gap is added to the width before dividing. Width
    // 320, cell 100 and gap 10 give 330 / 110 = 3 columns, where 320 / 110 would give 2.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((width + m_spacing.x) / step))) : 1;
}

void GridLayoutGroup::Arrange() {
    const auto children = Children();
    const int columns = Columns(static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        Place(*children[i], padding().left + col * (m_cellSize.x + m_spacing.x),
              padding().top + row * (m_cellSize.y + m_spacing.y), m_cellSize);
    }
}

Vec2 GridLayoutGroup::preferredSize() const {
    const int n = static_cast<int>(Children().size());
    // Capped at the number of children, so 2 children under 5 fixed columns ask for the width of
    // 2.
    const int columns = std::min(std::max(n, 1), Columns(n));
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    auto extent = [](int count, float cell, float gap) {
        return count == 0 ? 0.0f : count * cell + (count - 1) * gap;
    };
    return {
        extent(n == 0 ? 0 : columns, m_cellSize.x, m_spacing.x) + padding().left + padding().right,
        extent(rows, m_cellSize.y, m_spacing.y) + padding().top + padding().bottom};
}

}  // namespace engine
