#pragma once

#include "engine/Color.h"
#include "engine/MonthCalendar.h"

#include <string>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace cardmath {

class TipLine;

// What the report and homework calendars share: the panel with its month calendar (month
// and weekday names from the interface texts, today's month shown), the back button, and
// the tip line over its mask. Each calendar puts its own component on `root`.
struct CalendarFrame {
    // The page behind a calendar and a day's table, over the whole screen.
    static constexpr engine::Color kPage = engine::Color::FromBytes(236, 244, 252);

    engine::GameObject* root = nullptr;
    engine::MonthCalendar* calendar = nullptr;
    engine::Button* back = nullptr;
    TipLine* tip = nullptr;

    static CalendarFrame Build(engine::GameObject* parent, const std::string& name, bool portrait);
    // "yyyy-MM-dd" of a day, the service's date key.
    static std::string DateKey(const engine::CalendarDate& date);
    // "yyyy/MM/dd" of a day, a table's title.
    static std::string Title(const engine::CalendarDate& date);
    // A date key of a real day; false for anything else.
    static bool ParseKey(const std::string& key, engine::CalendarDate& date);
    static engine::CalendarDate Today();
};

}  // namespace cardmath
