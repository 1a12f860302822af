/*
 * Checks two widgets that show much content through a limited set of objects. The month calendar
 * lays its day cells out by weekday, names them by month and day, and redraws them when the date
 * or month changes. The loop list makes just enough rows to cover its view and fills them again
 * with other entries as it scrolls. Taps and scrolling go through the same objects a player would
 * use, and the expected positions are worked out from the cell and row sizes.
 */
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/LoopListView.h"
#include "engine/MonthCalendar.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Gives the widget a host of fixed size under a canvas. The name becomes part of the path used for
// taps, such as /Canvas/Calendar.
GameObject* Host(const char* name, Vec2 size) {
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* host = GameObject::CreateUI(name, canvas);
    host->rectTransform()->set_sizeDelta(size);
    return host;
}

// Cells that a month does not need are hidden, not removed, so only the active ones count as days.
int ShownCells(const MonthCalendar& calendar) {
    int shown = 0;
    for (int i = 0; i < calendar.days()->childCount(); ++i)
        shown += calendar.days()->GetChild(i)->activeSelf() ? 1 : 0;
    return shown;
}

TEST(MonthCalendar, MonthsOfEveryLengthStartOnTheirWeekday) {
    struct Case {
        CalendarDate date;
        int days;
        int firstWeekday;  // 0 Sunday
    };
    const Case cases[] = {
        {{2021, 2, 10}, 28, 1},   // a February of 28 days, starting on a Monday
        {{2024, 2, 1}, 29, 4},    // leap year, Thursday
        {{1900, 2, 1}, 28, 4},    // no leap day in a century
        {{2000, 2, 1}, 29, 2},    // but one in 2000
        {{2021, 4, 2}, 30, 4},    // Thursday
        {{2026, 11, 30}, 30, 0},  // Sunday first
        {{2026, 8, 1}, 31, 6},    // Saturday first: six rows
        {{2026, 12, 25}, 31, 2},
    };
    harness::Harness h;
    auto* calendar = MonthCalendar::Build(Host("Calendar", {560, 480}), 560, 480);
    for (const Case& c : cases) {
        // Names the month in a failure message, since all the cases share the same checks.
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month));
        calendar->ChangeDate(c.date);
        EXPECT_EQ(MonthCalendar::DaysInMonth(c.date.year, c.date.month), c.days);
        EXPECT_EQ(MonthCalendar::Weekday({c.date.year, c.date.month, 1}), c.firstWeekday);
        EXPECT_EQ(ShownCells(*calendar), c.days);
        const std::string m = std::to_string(c.date.month);
        // Asserted because the next check uses the cell directly.
        ASSERT_NE(calendar->DayCell(c.date.month, c.days), nullptr);
        EXPECT_EQ(calendar->DayCell(c.date.month, c.days)->name(),
                  m + "_" + std::to_string(c.days));
        EXPECT_EQ(calendar->DayCell(c.date.month, c.days + 1), nullptr);
        // The remainder wraps the year round: month 12 asks for month 1, month 4 for month 5.
        EXPECT_EQ(calendar->DayCell(c.date.month % 12 + 1, 1), nullptr) << "another month";
        // The 1st sits in its weekday's column, the last day in the right row.
        const float cellW = 560.0f / 7;
        const Vec2 first = calendar->DayCell(c.date.month, 1)->rectTransform()->anchoredPosition();
        // Columns are 560 / 7 = 80 wide and cells sit 2 in from the left. April 2021 begins on a
        // Thursday, so its 1st is at 4 × 80 + 2 = 322.
        EXPECT_NEAR(first.x, c.firstWeekday * cellW + 2, 0.01);
        // The slot counts cells from the top left of the grid. For August 2026 it is 6 + 31 - 1 =
        // 36, which is column 1 of row 5, the sixth row.
        const int lastSlot = c.firstWeekday + c.days - 1;
        const Vec2 last =
            calendar->DayCell(c.date.month, c.days)->rectTransform()->anchoredPosition();
        EXPECT_NEAR(last.x, (lastSlot % 7) * cellW + 2, 0.01);
        // Rows run downwards, so y falls. The bound is loose and asks only for 10 units a row less
        // half a row: 45 below the first for row 5.
        EXPECT_LT(last.y, first.y - (lastSlot / 7 - 0.5f) * 10);
    }
}

TEST(MonthCalendar, TapsPickADayAndTheArrowsRedrawTheMonthWithTheMarksHidden) {
    harness::Harness h;
    auto* calendar = MonthCalendar::Build(Host("Calendar", {560, 480}), 560, 480);
    calendar->ChangeDate({2021, 4, 1});
    CalendarDate touched;
    GameObject* touchedCell = nullptr;
    calendar->onDayClick().AddListener([&](CalendarDate d, GameObject* cell) {
        touched = d;
        touchedCell = cell;
    });
    int previous = 0, next = 0;
    calendar->onPreviousMonth().AddListener([&](CalendarDate) { ++previous; });
    calendar->onNextMonth().AddListener([&](CalendarDate) { ++next; });
    h.Step();
    ASSERT_TRUE(h.Tap("/Canvas/Calendar/Days/4_9"));
    // The arrival of the 9th shows that a tap selects the date named by the cell, and the same
    // cell is handed to the listener.
    EXPECT_EQ(touched, (CalendarDate{2021, 4, 9}));
    EXPECT_EQ(touchedCell, calendar->DayCell(4, 9));

    // Switches on a mark that the redraw for the next month has to hide again.
    calendar->DayCell(4, 2)->Find("Image")->SetActive(true);
    ASSERT_TRUE(h.Tap("/Canvas/Calendar/BtnNext"));
    EXPECT_EQ(next, 1);
    EXPECT_EQ(calendar->GetCurrentDate().month, 5);
    EXPECT_FALSE(calendar->DayCell(5, 2)->Find("Image")->activeSelf());
    ASSERT_TRUE(h.Tap("/Canvas/Calendar/BtnPrevious"));
    ASSERT_TRUE(h.Tap("/Canvas/Calendar/BtnPrevious"));
    EXPECT_EQ(previous, 2);
    // May, then two months back, is March. The 9th that was tapped is kept throughout, as each of
    // these months has one.
    EXPECT_EQ(calendar->GetCurrentDate(), (CalendarDate{2021, 3, 9}));
    // Across the year and down to a shorter month.
    calendar->ChangeDate({2021, 1, 31});
    ASSERT_TRUE(h.Tap("/Canvas/Calendar/BtnPrevious"));
    EXPECT_EQ(calendar->GetCurrentDate(), (CalendarDate{2020, 12, 31}));
    calendar->ChangeDate({2021, 1, 31});
    ASSERT_TRUE(h.Tap("/Canvas/Calendar/BtnNext"));
    // February 2021 has no 31st, so the day is cut to its last one, the 28th.
    EXPECT_EQ(calendar->GetCurrentDate(), (CalendarDate{2021, 2, 28}));
}

TEST(LoopListView, ThousandsOfRowsScrollOverABoundedSetOfRowObjects) {
    harness::Harness h;
    GameObject* view = Host("List", {400, 300});
    auto* list = LoopListView::Build(view);
    int made = 0;
    int fills = 0;
    // The first function makes a row object and the second fills it for an index. Making is
    // counted apart from filling, because a row object is made once and filled many times.
    list->InitListView(
        5000, 50,
        [&](GameObject* parent) {
            ++made;
            GameObject* row = GameObject::CreateUI("Row", parent);
            GameObject::CreateUI("Text", row)->AddComponent<Text>();
            return row;
        },
        [&](GameObject* row, int index) {
            ++fills;
            row->Find("Text")->GetComponent<Text>()->set_text(std::to_string(index));
            return index != 3;  // a missing entry gives no row
        });
    EXPECT_EQ(made, 7) << "300 / 50 rows in view, and one more";
    // Still seven, although entry 3 was refused: its row object exists but is not given out for
    // that index.
    EXPECT_EQ(list->liveRows(), 7);
    ASSERT_NE(list->RowObject(0), nullptr);
    EXPECT_EQ(list->RowObject(3), nullptr);
    // Entry 10 is outside the view, so no object stands for it yet.
    EXPECT_EQ(list->RowObject(10), nullptr);

    // Scroll through the whole list in steps of a few rows.
    for (int step = 0; step < 2000; ++step)
        list->scrollRect()->ScrollBy({0, 130});
    // The steps add up to 2000 × 130 = 260000, more than the 5000 × 50 = 250000 of the whole list,
    // so the scrolling ends at the bottom. One step moves 2.6 rows, less than the view, so no
    // entry is jumped over.
    EXPECT_EQ(list->liveRows(), 7);
    EXPECT_EQ(made, 7);
    // Rows that stay in view keep their content when the list moves; filling all seven at each
    // step would come to about 14000 fills.
    EXPECT_LT(fills, 5000 + 20) << "each row filled about once on the way down";
    GameObject* last = list->RowObject(4999);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Find("Text")->GetComponent<Text>()->text(), "4999");
    // Row positions depend on the index alone, not on which object shows the entry: 4999 × 50 =
    // 249950 below the top.
    EXPECT_NEAR(last->rectTransform()->anchoredPosition().y, -4999 * 50, 0.01);
    // Back up: the first row is drawn again.
    list->scrollRect()->ScrollBy({0, -1e9f});
    // The huge step back stops at the top, where an object that showed a later entry is filled
    // again for entry 0.
    ASSERT_NE(list->RowObject(0), nullptr);
    EXPECT_EQ(list->RowObject(0)->Find("Text")->GetComponent<Text>()->text(), "0");

    // A short list makes only its own rows.
    made = 0;
    // Setting the list up again replaces the entries and both functions. Two rows do not fill the
    // view, so the number of entries sets the limit here, not the height.
    list->InitListView(
        2, 50,
        [&](GameObject* parent) {
            ++made;
            return GameObject::CreateUI("Row", parent);
        },
        [](GameObject*, int) { return true; });
    EXPECT_EQ(made, 2);
    EXPECT_EQ(list->liveRows(), 2);
}

}  // namespace
