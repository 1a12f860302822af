#pragma once

#include "Callback.h"
#include "Component.h"
#include "Ref.h"

#include <functional>
#include <vector>

namespace engine {

class GameObject;
class ScrollRect;

// A vertical list of many rows of one height over few row objects: only the rows in view
// (and one more) exist; scrolling moves the objects to the rows that come into view and
// refills them. Put it on a viewport object; Build() adds the scroll rect and its content.
class LoopListView : public Component {
public:
    // Makes the object of one row under `parent` (the list's content).
    using MakeRow = std::function<GameObject*(GameObject* parent)>;
    // Fills a row object with row `index`; false hides the object (no such row).
    using FillRow = std::function<bool(GameObject* row, int index)>;

    static LoopListView* Build(GameObject* viewport);

    void InitListView(int count, float rowHeight, MakeRow make, FillRow fill);
    // Redraws the rows in view (after the list's data changed).
    void RefreshAll();
    int count() const { return m_count; }
    // Row objects that exist; bounded by the viewport, not by count().
    int liveRows() const { return static_cast<int>(m_rows.size()); }
    // The row object showing row `index`, if it is in view.
    GameObject* RowObject(int index) const;
    ScrollRect* scrollRect() const { return m_scroll.get(); }

private:
    void Layout();

    struct Row {
        Ref<GameObject> object;
        int index = -1;
    };
    Ref<ScrollRect> m_scroll;
    Ref<GameObject> m_content;
    std::vector<Row> m_rows;
    MakeRow m_make;
    FillRow m_fill;
    int m_count = 0;
    float m_rowHeight = 1;
};

}  // namespace engine
