/*
 * Checks where layout groups place their children and how content fitters size themselves around
 * them. Each test builds a panel under a canvas, sets up a group and its children, steps one frame
 * so the layout runs, and then reads sizes and corners. TopLeft turns those corners into distances
 * from the parent's top-left corner, so expected values can be added up from padding, sizes and
 * spacing.
 */
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/LinearLayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
// The top-left corner of a child in its parent's top-left-based space (y down).
Vec2 TopLeft(const GameObject* parent, const GameObject* child) {
    const Rect pr = parent->rectTransform()->rect();
    const auto corners = child->rectTransform()->GetWorldCorners();
    // Corners run from bottom-left to top-left to top-right, so index 1 is the one wanted. It
    // comes in world space and is brought into the parent's own.
    const Vec2 tl = parent->transform().InverseTransformPoint(corners[1]);
    // Local y grows upwards, so the distance down is measured from the rect's top edge, y +
    // height.
    return {tl.x - pr.x, (pr.y + pr.height) - tl.y};
}

// Needs a live Harness, because the objects go into its engine.
GameObject* Panel(Vec2 size) {
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* panel = GameObject::CreateUI("Panel", canvas);
    panel->rectTransform()->set_sizeDelta(size);
    return panel;
}
}  // namespace

TEST(Layout, GridFillsRowsFromTheTopLeftAndSkipsInactiveChildren) {
    harness::Harness h;
    auto* panel = Panel({400, 300});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    // The order is left, right, top, bottom, so the cells start 10 across and 20 down.
    grid->set_padding({10, 0, 20, 0});
    grid->set_cellSize({100, 50});
    grid->set_spacing({5, 8});
    grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->set_constraintCount(3);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) {
        std::string name = "Cell";
        name += std::to_string(i);
        cells.push_back(GameObject::CreateUI(name, panel));
    }
    // A skipped child leaves no gap: cells 0, 2 and 3 fill the first row and cell 4 opens the
    // second.
    cells[1]->SetActive(false);
    h.Step();
    EXPECT_EQ(TopLeft(panel, cells[0]), Vec2(10, 20));
    // 10 + 100 + 5 = 115 across; the second row below starts at 20 + 50 + 8 = 78.
    EXPECT_EQ(TopLeft(panel, cells[2]), Vec2(115, 20));
    EXPECT_EQ(TopLeft(panel, cells[4]), Vec2(10, 78));  // second row
    EXPECT_EQ(cells[4]->rectTransform()->size(), Vec2(100, 50));
    // Three columns take 3 * 100 + 2 * 5 = 310 and two rows take 2 * 50 + 8 = 108.
    EXPECT_EQ(grid->preferredSize(), Vec2(10 + 310, 20 + 108));
    grid->set_constraint(GridLayoutGroup::Constraint::Flexible);
    // The extra 5 is there because the last column needs no gap after it. 395 / 105 is about 3.8,
    // rounded down.
    EXPECT_EQ(grid->Columns(4), 3);  // (390 + 5) / 105
}

TEST(Layout, VerticalListWithAFitterGrowsItsContent) {
    harness::Harness h;
    auto* panel = Panel({300, 100});
    auto* list = panel->AddComponent<VerticalLayoutGroup>();
    list->set_spacing(4);
    list->set_padding({0, 0, 6, 6});
    // Stretches each row from its own width of 50 to the panel's 300; the heights stay as set.
    list->set_childControlCrossSize(true);
    panel->AddComponent<ContentSizeFitter>();
    std::vector<GameObject*> rows;
    for (float height : {40.0f, 60.0f, 20.0f}) {
        auto* row = GameObject::CreateUI("Row", panel);
        row->rectTransform()->set_sizeDelta({50, height});
        row->rectTransform()->set_pivot({0.5f, 0.5f});
        rows.push_back(row);
    }
    h.Step();
    EXPECT_EQ(TopLeft(panel, rows[0]), Vec2(0, 6));
    // Each row starts after the one before it and a gap: 6 + 40 + 4 = 50, then 50 + 60 + 4 = 114.
    EXPECT_EQ(TopLeft(panel, rows[1]), Vec2(0, 50));
    EXPECT_EQ(TopLeft(panel, rows[2]), Vec2(0, 114));
    EXPECT_EQ(rows[2]->rectTransform()->size(), Vec2(300, 20));
    // The fitter takes the panel from 100 to 140 high and leaves its width alone, as only the
    // vertical fit is on by default.
    EXPECT_EQ(panel->rectTransform()->size(), Vec2(300, 6 + 40 + 4 + 60 + 4 + 20 + 6));
}

TEST(Layout, HorizontalRowCentresChildrenAcross) {
    harness::Harness h;
    auto* panel = Panel({300, 100});
    auto* row = panel->AddComponent<HorizontalLayoutGroup>();
    row->set_spacing(10);
    row->set_childAlignment(Alignment::Center);
    auto* a = GameObject::CreateUI("A", panel);
    a->rectTransform()->set_sizeDelta({50, 40});
    auto* b = GameObject::CreateUI("B", panel);
    b->rectTransform()->set_sizeDelta({70, 100});
    h.Step();
    // Centring works across the row, (100 - 40) / 2 = 30. Along it the children still start at the
    // left edge, although 170 of the 300 are free.
    EXPECT_EQ(TopLeft(panel, a), Vec2(0, 30));
    EXPECT_EQ(TopLeft(panel, b), Vec2(60, 0));
    // The widths and the gap add up, 50 + 10 + 70, while the height is that of the tallest child.
    EXPECT_EQ(row->preferredSize(), Vec2(130, 100));
}

// Sizes settle before places in the same frame: a list of rows, each fitted around texts
// that fit their own lines, is right on the first frame it is drawn.
TEST(Layout, NestedFittersAreSettledInTheFirstFrame) {
    harness::Harness h;
    auto* panel = Panel({300, 400});
    panel->AddComponent<VerticalLayoutGroup>()->set_spacing(10);
    std::vector<GameObject*> rows;
    for (const char* label : {"a", "a\nb\nc"}) {
        auto* row = GameObject::CreateUI("Row", panel);
        row->AddComponent<HorizontalLayoutGroup>();
        auto* rowFit = row->AddComponent<ContentSizeFitter>();
        rowFit->set_horizontalFit(true);
        rowFit->set_verticalFit(true);
        auto* text = GameObject::CreateUI("Text", row)->AddComponent<Text>();
        text->set_text(label);
        text->set_fontSize(20);
        // The text's height sets the row's height, which in turn sets where the next row goes, so
        // sizes must settle from the inside out.
        text->gameObject()->AddComponent<ContentSizeFitter>()->set_verticalFit(true);
        rows.push_back(row);
    }
    h.Step();
    // The null drawer's lines are 1.2 em: 24 and 72 pixels.
    EXPECT_EQ(rows[0]->rectTransform()->size().y, 24);
    EXPECT_EQ(rows[1]->rectTransform()->size().y, 72);
    EXPECT_EQ(TopLeft(panel, rows[0]), Vec2(0, 0));
    // The second row starts below the first one's fitted height and the gap: 24 + 10 = 34.
    EXPECT_EQ(TopLeft(panel, rows[1]), Vec2(0, 34));
    EXPECT_EQ(TopLeft(rows[1], rows[1]->GetChild(0)), Vec2(0, 0));
}
