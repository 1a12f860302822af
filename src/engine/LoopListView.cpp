/*
 * Shows a long list through a small pool of row objects. InitListView gives the content the height
 * of the whole list and makes the pool; after that every scroll change runs Layout, which places
 * the pooled objects and calls the fill function only for those that now stand for another row. A
 * row index of -1 means "not filled yet".
 */
#include "LoopListView.h"

#include "GameObject.h"
#include "RectMask2D.h"
#include "RectTransform.h"
#include "ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoopListView* LoopListView::Build(GameObject* viewport) {
    viewport->AddComponent<RectMask2D>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateUI("Content", viewport);
    RectTransform* rect = content->rectTransform();
    // Anchored and pivoted at the top edge, so the content's y grows from 0 by the distance
    // scrolled, which Layout relies on.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->set_pivot({0.5f, 1});
    rect->set_sizeDelta({0, 0});
    scroll->set_content(content);
    auto* list = viewport->AddComponent<LoopListView>();
    list->m_scroll = scroll;
    list->m_content = content;
    scroll->onValueChanged().AddListener(list, [list](Vec2) { list->Layout(); });
    return list;
}

void LoopListView::InitListView(int count, float rowHeight, MakeRow make, FillRow fill) {
    for (Row& row : m_rows)
        if (row.object)
            GameObject::Destroy(row.object.get());
    m_rows.clear();
    m_count = std::max(count, 0);
    // At least 1, because the height is a divisor below and in Layout.
    m_rowHeight = std::max(rowHeight, 1.0f);
    m_make = std::move(make);
    m_fill = std::move(fill);
    if (!m_content || !rectTransform())
        return;
    m_content->rectTransform()->set_sizeDelta({0, m_count * m_rowHeight});
    m_content->rectTransform()->set_anchoredPosition({0, 0});
    // The extra row covers a partly scrolled top row: a view of 100 with rows of 30 gives
    // ceil(3.33) + 1 = 5, and scrolled by 25 it does touch rows 0 to 4.
    const int inView = static_cast<int>(std::ceil(rectTransform()->size().y / m_rowHeight)) + 1;
    for (int i = 0; i < std::min(inView, m_count); ++i) {
        GameObject* object = m_make ? m_make(m_content.get()) : nullptr;
        if (!object)
            break;
        RectTransform* rect = object->rectTransform();
        rect->SetAnchors({0, 1}, {1, 1});
        rect->set_pivot({0.5f, 1});
        rect->set_sizeDelta({0, m_rowHeight});
        m_rows.push_back({object, -1});
    }
    Layout();
}

// Forgetting the indices makes Layout see every row as changed and fill it again, without moving
// the scroll position.
void LoopListView::RefreshAll() {
    for (Row& row : m_rows)
        row.index = -1;
    Layout();
}

GameObject* LoopListView::RowObject(int index) const {
    for (const Row& row : m_rows)
        if (row.index == index && row.object && row.object->activeSelf())
            return row.object.get();
    return nullptr;
}

void LoopListView::Layout() {
    if (!m_content || m_rows.empty())
        return;
    // How far the content's top has moved up past the viewport's top.
    const float scrolled = std::max(0.0f, m_content->rectTransform()->anchoredPosition().y);
    // With 20 rows of 30, a pool of 5 and 95 scrolled, first is 3; it stops at 15, so the pool
    // never runs past the last row.
    const int first = std::clamp(static_cast<int>(scrolled / m_rowHeight), 0,
                                 std::max(0, m_count - static_cast<int>(m_rows.size())));
    // Each object keeps its slot modulo the pool, so a scroll refills only the rows that
    // came into view.
    for (int index = first; index < first + static_cast<int>(m_rows.size()); ++index) {
        // With a pool of 5, going from rows 3..7 to 4..8 changes only slot 3, which passes from
        // row 3 to row 8.
        Row& row = m_rows[index % m_rows.size()];
        if (!row.object)
            continue;
        row.object->rectTransform()->set_anchoredPosition({0, -index * m_rowHeight});
        if (row.index == index)
            continue;
        row.index = index;
        const bool shown = index < m_count && m_fill && m_fill(row.object.get(), index);
        row.object->SetActive(shown);
    }
}

}  // namespace engine
