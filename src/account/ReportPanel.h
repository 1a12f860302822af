#pragma once

#include "account/CalendarPanel.h"
#include "engine/MonthCalendar.h"
#include "engine/SingleInstance.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace engine {
class GameObject;
}

namespace cardmath {

// The play-report calendar: the month with every day that has play records marked, and a
// touched day's records in a table (PimTableUI). The month is asked of the service whenever
// it changes. Days are the device's: each record goes to the local day of its start time,
// so a record near midnight is on the day the child played it whatever the server's zone.
class ReportPanel
    : public engine::SingleInstance<ReportPanel, engine::SecondInstance::Replaces, CalendarPanel> {
public:
    static constexpr const char* kPath = "UI/Panels/ReportPanel.prefab";

    static engine::GameObject* Build(engine::GameObject* parent, bool portrait);
    // The month's range: Unix seconds of the 1st at 00:00:00 and of the last day at 23:59:59,
    // local standard time.
    static std::pair<std::string, std::string> GetTsByMonth(const engine::CalendarDate& date);
    // The play list regrouped by the local day of each entry's start time (the service's
    // date key for an entry without one).
    static nlohmann::json ByLocalDay(const nlohmann::json& result);

    nlohmann::json jsonReport;
    engine::CalendarDate currenDayTime;

    void GetReport(bool afterLogin = false);

protected:
    void Start() override;
    void OpenDay(const engine::CalendarDate& date) override;
    void LoadMonth(bool afterLogin) override { GetReport(afterLogin); }

private:
    void ProcessData(const nlohmann::json& result);
};

}  // namespace cardmath
