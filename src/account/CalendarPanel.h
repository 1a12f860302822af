#pragma once

#include "account/AccountListRequest.h"
#include "engine/Component.h"
#include "engine/MonthCalendar.h"
#include "engine/Ref.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace cardmath {

struct CalendarFrame;
class TipLine;

// What the report and homework calendars do alike: the month asked of the service whenever
// it changes (with one silent login for an expired token), the days of the reply marked on
// the month shown, a touched day's table opened over the calendar, and the back button.
class CalendarPanel : public engine::Component {
public:
    engine::Ref<engine::MonthCalendar> Calendar;

    TipLine* tipLine() const { return m_tip.get(); }
    // A day's table hides the calendar; its back button shows it again.
    void Show();
    void Hide();
    // Destroys the panel and lets the engine release the assets no longer used.
    virtual void OnBackClick();

    // An entry's `content` that arrived as escaped JSON text (it holds a backslash), parsed
    // in place.
    static void ParseContent(nlohmann::json& entry);
    // The entries of a day in a reply keyed by "yyyy-MM-dd", or null.
    static const nlohmann::json* DayEntries(const nlohmann::json& days,
                                            const engine::CalendarDate& date);

protected:
    // Takes the frame's calendar and tip line, and its back button to OnBackClick.
    void Attach(const CalendarFrame& frame);
    // Touching a day opens it; the month before or after is loaded.
    void Listen();
    virtual void OpenDay(const engine::CalendarDate& date) = 0;
    // Loads the month shown; `afterLogin` when a silent login has just renewed the token.
    virtual void LoadMonth(bool afterLogin) = 0;

    // GET `path` with `form` for the month shown; an expired token gets one silent login and
    // LoadMonth(true), unless this request already followed one.
    void RequestMonth(const std::string& path, engine::WWWForm form,
                      AccountListRequest::OnResult onResult, bool afterLogin);
    // For every date key of `days` in the month shown, `mark` gets the "Image" of its day cell
    // and the key's entries, and the image is shown; a key that is no date is logged with
    // `errorLine` and skipped.
    void MarkDays(
        const nlohmann::json& days, const char* errorLine,
        const std::function<void(engine::GameObject* image, const nlohmann::json& entries)>& mark);
    // Creates a day's table from its template as an overlay panel, names it `name`, hands it
    // to `fill` and hides the calendar once it is there.
    void OpenTable(const char* path, const std::string& name,
                   std::function<void(engine::GameObject* table)> fill);

private:
    engine::Ref<TipLine> m_tip;
};

}  // namespace cardmath
