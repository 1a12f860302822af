#pragma once

#include "Component.h"
#include "Event.h"
#include "Ref.h"

#include <array>
#include <string>

namespace engine {

class GameObject;
class Text;

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;
    bool operator==(const CalendarDate&) const = default;
};

// A month of day cells in a 7-column grid under "Days" (Sunday first), a title with the
// month and year, and buttons for the month before and after. Each day's cell is named
// "<month>_<day>" with plain numbers and holds an "Image" mark (hidden whenever a month is
// drawn) with a "Text" child; cells of other months are not there. Build() lays it out.
class MonthCalendar : public Component {
public:
    static int DaysInMonth(int year, int month);
    // 0 Sunday .. 6 Saturday.
    static int Weekday(const CalendarDate& date);
    static CalendarDate AddMonths(const CalendarDate& date, int months);

    // Builds the calendar filling `host` (size in reference units) and returns it.
    static MonthCalendar* Build(GameObject* host, float width, float height);

    // Month names (January first) and weekday names (Sunday first) for the title and header.
    void SetNames(const std::array<std::string, 12>& months,
                  const std::array<std::string, 7>& weekdays);
    const CalendarDate& GetCurrentDate() const { return m_date; }
    // Shows the month of `date` (and remembers the day).
    void ChangeDate(const CalendarDate& date);
    void PreviousMonth();
    void NextMonth();

    GameObject* days() const { return m_days.get(); }
    // The cell of a day of the month shown; null for other days.
    GameObject* DayCell(int month, int day) const;

    Event<CalendarDate, GameObject*>& onDayClick() { return m_onDayClick; }
    Event<CalendarDate>& onPreviousMonth() { return m_onPrevious; }
    Event<CalendarDate>& onNextMonth() { return m_onNext; }

private:
    void Draw();

    CalendarDate m_date;
    std::array<std::string, 12> m_months;
    std::array<std::string, 7> m_weekdays;
    Ref<GameObject> m_days;
    Ref<Text> m_title;
    std::array<Ref<Text>, 7> m_header;
    float m_cellWidth = 0;
    float m_cellHeight = 0;
    Event<CalendarDate, GameObject*> m_onDayClick;
    Event<CalendarDate> m_onPrevious;
    Event<CalendarDate> m_onNext;
};

}  // namespace engine
