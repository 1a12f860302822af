/*
 * Draws one month at a time over 31 day cells that are made once and reused. Build lays out title,
 * buttons, header and cells; Draw then names, places and shows the cells for m_date. Month changes
 * go through ChangeDate, which corrects the date and redraws, while the two buttons also raise
 * their event afterwards. A click on a cell only moves the day and raises onDayClick, with no
 * redraw.
 */
#include "MonthCalendar.h"

#include "Button.h"
#include "GameObject.h"
#include "Image.h"
#include "RectTransform.h"
#include "Text.h"
#include "UiBuilder.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kMaxDays = 31;
constexpr float kTitleHeight = 0.14f;  // of the height
constexpr float kHeaderHeight = 0.09f;
}  // namespace

int MonthCalendar::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[(month - 1) % 12];
}

int MonthCalendar::Weekday(const CalendarDate& date) {
    // Sakamoto's rule.
    static constexpr int kShift[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day only shifts the dates after
    // it. For 29 February 2024, y is 2023 and the sum 2023 + 505 - 20 + 5 + 3 + 29 = 2545, which
    // leaves 4, a Thursday. The month must be 1 to 12, as it indexes the table unchecked.
    const int y = date.month < 3 ? date.year - 1 : date.year;
    return (y + y / 4 - y / 100 + y / 400 + kShift[date.month - 1] + date.day) % 7;
}

CalendarDate MonthCalendar::AddMonths(const CalendarDate& date, int months) {
    // Counts months from year 0, so year ends need no special case: January 2024 is 24288, and one
    // less gives 2023 and remainder 11, December. The count must not be negative, or the remainder
    // would be too.
    const int index = date.year * 12 + (date.month - 1) + months;
    CalendarDate out{index / 12, index % 12 + 1, date.day};
    // 31 January 2024 plus one month becomes 29 February. The lost days do not come back: one more
    // month gives 29 March.
    out.day = std::min(out.day, DaysInMonth(out.year, out.month));
    return out;
}

MonthCalendar* MonthCalendar::Build(GameObject* host, float width, float height) {
    const float titleH = height * kTitleHeight;
    const float headerH = height * kHeaderHeight;
    GameObject* title = UiBuilder::Place("Title", host, width * 0.2f, 0, width * 0.6f, titleH);
    Text* titleText = UiBuilder::AddText(title, "", static_cast<int>(titleH * 0.5f));
    auto* calendar = host->AddComponent<MonthCalendar>();
    calendar->m_title = titleText;
    GameObject* previous = UiBuilder::Place("BtnPrevious", host, 0, 0, width * 0.18f, titleH);
    UiBuilder::AddButton(previous, "◀")->onClick().AddListener(calendar, [calendar] {
        calendar->PreviousMonth();
    });
    previous->Find("Text")->GetComponent<Text>()->set_fontSize(static_cast<int>(titleH * 0.4f));
    GameObject* next = UiBuilder::Place("BtnNext", host, width * 0.82f, 0, width * 0.18f, titleH);
    UiBuilder::AddButton(next, "▶")->onClick().AddListener(calendar,
                                                           [calendar] { calendar->NextMonth(); });
    next->Find("Text")->GetComponent<Text>()->set_fontSize(static_cast<int>(titleH * 0.4f));

    calendar->m_cellWidth = width / 7;
    // Six rows are needed because a 31-day month that starts on a Saturday reaches slot 36, beyond
    // the 35 that five rows hold.
    calendar->m_cellHeight = (height - titleH - headerH) / 6;
    for (int i = 0; i < 7; ++i) {
        GameObject* label =
            UiBuilder::Place("Week" + std::to_string(i), host, i * calendar->m_cellWidth, titleH,
                             calendar->m_cellWidth, headerH);
        calendar->m_header[i] = UiBuilder::AddText(label, "", static_cast<int>(headerH * 0.5f));
    }
    GameObject* days =
        UiBuilder::Place("Days", host, 0, titleH + headerH, width, height - titleH - headerH);
    calendar->m_days = days;
    for (int d = 1; d <= kMaxDays; ++d) {
        // Left without a name or a position, as Draw sets both. Being 4 smaller than its slot, the
        // cell keeps a gap of 2 on each side once Draw shifts it by 2.
        GameObject* cell =
            UiBuilder::Place("", days, 0, 0, calendar->m_cellWidth - 4, calendar->m_cellHeight - 4);
        UiBuilder::AddImage(cell, Color::FromBytes(248, 248, 248));
        GameObject* number = UiBuilder::Child("Day", cell);
        number->rectTransform()->SetAnchors({0, 0.5f}, {1, 1});
        number->rectTransform()->set_sizeDelta({0, 0});
        // The number, the mark and its text take no raycasts, which leaves the cell's own image as
        // the click target.
        UiBuilder::AddText(number, std::to_string(d),
                           static_cast<int>(calendar->m_cellHeight * 0.3f))
            ->set_raycastTarget(false);
        GameObject* mark = UiBuilder::Child("Image", cell);
        mark->rectTransform()->SetAnchors({0.04f, 0.06f}, {0.96f, 0.48f});
        mark->rectTransform()->set_sizeDelta({0, 0});
        UiBuilder::AddImage(mark, Color::FromBytes(35, 195, 253))->set_raycastTarget(false);
        GameObject* markText = UiBuilder::Child("Text", mark);
        markText->rectTransform()->Stretch();
        UiBuilder::AddText(markText, "", static_cast<int>(calendar->m_cellHeight * 0.19f),
                           TextAnchor::MiddleCenter, Color::white())
            ->set_raycastTarget(false);
        mark->SetActive(false);
        auto* button = cell->AddComponent<Button>();
        // Only the day number is fixed here; year and month are read at the click, since the cell
        // serves every month. The date is stored before the event, so a listener that asks for the
        // current date gets the clicked day.
        button->onClick().AddListener(calendar, [calendar, d] {
            CalendarDate date = calendar->m_date;
            date.day = d;
            calendar->m_date = date;
            calendar->m_onDayClick.Invoke(date, calendar->DayCell(date.month, d));
        });
    }
    calendar->Draw();
    return calendar;
}

void MonthCalendar::SetNames(const std::array<std::string, 12>& months,
                             const std::array<std::string, 7>& weekdays) {
    m_months = months;
    m_weekdays = weekdays;
    Draw();
}

void MonthCalendar::ChangeDate(const CalendarDate& date) {
    m_date = date;
    // The month is corrected before the day, whose limit depends on it: 31 in month 2 of 2023
    // becomes 28.
    m_date.month = std::clamp(m_date.month, 1, 12);
    m_date.day = std::clamp(m_date.day, 1, DaysInMonth(m_date.year, m_date.month));
    Draw();
}

void MonthCalendar::PreviousMonth() {
    ChangeDate(AddMonths(m_date, -1));
    // Raised after the redraw, so a listener can already look up the new month's cells and show
    // their marks.
    m_onPrevious.Invoke(m_date);
}

void MonthCalendar::NextMonth() {
    ChangeDate(AddMonths(m_date, 1));
    m_onNext.Invoke(m_date);
}

GameObject* MonthCalendar::DayCell(int month, int day) const {
    if (!m_days || month != m_date.month || day < 1 || day > DaysInMonth(m_date.year, m_date.month))
        return nullptr;
    // Relies on the names Draw gives the cells, such as "2_29".
    return m_days->Find(std::to_string(month) + "_" + std::to_string(day));
}

void MonthCalendar::Draw() {
    if (!m_days)
        return;
    if (m_title) {
        // Without a name set, the title falls back to the month's number.
        const std::string& name = m_months[m_date.month - 1];
        m_title->set_text(std::to_string(m_date.year) + " " +
                          (name.empty() ? std::to_string(m_date.month) : name));
    }
    for (int i = 0; i < 7; ++i)
        if (m_header[i])
            m_header[i]->set_text(m_weekdays[i]);
    const int first = Weekday({m_date.year, m_date.month, 1});
    const int count = DaysInMonth(m_date.year, m_date.month);
    for (int d = 1; d <= kMaxDays && d <= m_days->childCount(); ++d) {
        GameObject* cell = m_days->GetChild(d - 1);
        const bool shown = d <= count;
        // Surplus cells are renamed too, or "1_31" could still be found under the days object
        // after moving on to February.
        cell->set_name(shown ? std::to_string(m_date.month) + "_" + std::to_string(d)
                             : "Unused" + std::to_string(d));
        // February 2024 starts on a Thursday, so first is 4 and day 29 gets slot 32: column 4, row
        // 4. Rows go down, hence the negative y.
        const int slot = first + d - 1;
        cell->rectTransform()->set_anchoredPosition(
            {(slot % 7) * m_cellWidth + 2, -(slot / 7) * m_cellHeight - 2});
        // Marks belong to the month that was drawn before, so whoever sets them must do so again
        // after each draw, SetNames included.
        if (GameObject* mark = cell->Find("Image"))
            mark->SetActive(false);
        cell->SetActive(shown);
    }
}

}  // namespace engine
