#pragma once

#include "account/CalendarPanel.h"
#include "engine/Callback.h"
#include "engine/Color.h"
#include "engine/MonthCalendar.h"
#include "engine/SingleInstance.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class GameObject;
}

namespace cardmath {

// The homework calendar: the month with every day that has homework marked by its state
// (ready, learning, ok), a touched day's homework in a table (PimTableHomeworkUI) from which
// a level is started. Coming back from a homework level the month loads and the day touched
// last opens again. Closing the calendar ends the homework: no plan id is kept.
class ReportPanelHomeWork
    : public engine::SingleInstance<ReportPanelHomeWork, engine::SecondInstance::Replaces,
                                    CalendarPanel> {
public:
    static constexpr const char* kPath = "UI/Panels/ReportPanelHomework.prefab";
    static constexpr engine::Color colorOK = engine::Color::FromBytes(62, 188, 47, 255);
    static constexpr engine::Color colorLeaning = engine::Color::FromBytes(255, 148, 0, 255);
    static constexpr engine::Color colorReady = engine::Color::FromBytes(35, 195, 253, 255);

    static engine::GameObject* Build(engine::GameObject* parent, bool portrait);
    // Unix seconds of the 15th of the month at 00:00:00 local time: the month the service
    // lists.
    static std::string MonthStamp(const engine::CalendarDate& date);
    // "DONE" when every entry is done (or there is none), "NOSTART" when none has started,
    // else "DOING".
    static std::string GetHomeworkStatus(const nlohmann::json& entries);

    nlohmann::json jsonHomework;
    engine::CalendarDate clickDateTime;
    bool bAutoShow = false;

    // Loads the month shown, then runs the action (none after a silent re-login).
    void GetHomework(engine::Callback<void()> updateDateTableAc = nullptr, bool afterLogin = false);
    void UpdateClickDateTable();
    void SetContent(const engine::CalendarDate& date, bool autoShow);
    const engine::CalendarDate& GetCurrentDate() const { return Calendar->GetCurrentDate(); }
    void OnBackClick() override;

protected:
    void Start() override;
    void OpenDay(const engine::CalendarDate& date) override;
    void LoadMonth(bool afterLogin) override { GetHomework(nullptr, afterLogin); }

private:
    void MarkStates(const nlohmann::json& result);
    void OpenDayTable(const engine::CalendarDate& date);
};

}  // namespace cardmath
