/*
 * Loads a month of play entries, regroups them by local day and opens a table for a touched day.
 * GetReport requests the month, ProcessData stores the regrouped answer in jsonReport and marks
 * the days, and OpenDay reads its entries from there, so a day can be opened only once a month has
 * arrived.
 */
#include "account/ReportPanel.h"

#include "account/CalendarFrame.h"
#include "account/DataManager.h"
#include "account/OruUtilManager.h"
#include "account/PimTableUI.h"
#include "account/TipLine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "shell/GlobalValue.h"

#include <cstdio>

namespace cardmath {

using engine::CalendarDate;
using engine::GameObject;
using nlohmann::json;

namespace {}  // namespace

GameObject* ReportPanel::Build(GameObject* parent, bool portrait) {
    const CalendarFrame frame = CalendarFrame::Build(parent, "ReportPanel", portrait);
    frame.root->AddComponent<ReportPanel>()->Attach(frame);
    return frame.root;
}

// February 2024 gives the 1st at 00:00:00 and the 29th at 23:59:59, as DaysInMonth accounts for
// leap years.
std::pair<std::string, std::string> ReportPanel::GetTsByMonth(const CalendarDate& date) {
    const int last = engine::MonthCalendar::DaysInMonth(date.year, date.month);
    return {Nodo::OruUtilManager::GetTsByDate10(date.year, date.month, 1, 0, 0, 0, 0),
            Nodo::OruUtilManager::GetTsByDate10(date.year, date.month, last, 23, 59, 59, 0)};
}

// An entry listed under "2024-05-01" whose start time falls on 2 May on this device moves to
// "2024-05-02". Entries from different service keys can so meet under one day, in the order they
// are read.
json ReportPanel::ByLocalDay(const json& result) {
    json days = json::object();
    if (!result.is_object())
        return days;
    for (const auto& [key, entries] : result.items()) {
        if (!entries.is_array())
            continue;
        for (const json& entry : entries) {
            std::string day = key;
            // value() throws on anything but an object, hence the test first. A missing or
            // non-integer start time leaves the service's key in place.
            const json start = entry.is_object() ? entry.value("start_time", json()) : json();
            if (start.is_number_integer())
                day = Nodo::OruUtilManager::GetTimeStringByTsSecond(start.get<std::int64_t>(),
                                                                    "%Y-%m-%d");
            // A new day starts as null, which push_back turns into an array.
            days[day].push_back(entry);
        }
    }
    return days;
}

void ReportPanel::Start() {
    if (TipLine* tip = tipLine())
        tip->ShowTip(AccountTexts().loading);
    Listen();
    GetReport();
}

void ReportPanel::GetReport(bool afterLogin) {
    const auto [from, to] = GetTsByMonth(Calendar->GetCurrentDate());
    engine::WWWForm form;
    form.Add(GlobalValue::kapp_id, GlobalValue::APPID).Add("start_time", from).Add("end_time", to);
    RequestMonth(GlobalValue::play_list, std::move(form),
                 engine::Bind(this, [this](const json& result) { ProcessData(result); }),
                 afterLogin);
}

void ReportPanel::ProcessData(const json& result) {
    // An empty month keeps the earlier data; the widget has hidden the marks already.
    if (!result.is_object() || result.empty())
        return;
    // OpenDay looks days up in this same regrouped object, so the marks and the tables agree on
    // which day an entry belongs to.
    jsonReport = ByLocalDay(result);
    MarkDays(jsonReport, "report date error", [](GameObject* image, const json&) {
        if (GameObject* text = image->Find("Text"))
            text->GetComponent<engine::Text>()->set_text(AccountTexts().view);
    });
}

void ReportPanel::OpenDay(const CalendarDate& date) {
    currenDayTime = date;
    const json* day = DayEntries(jsonReport, date);
    if (!day)
        return;
    json entries = json::array();
    // Each entry is taken as a copy, so what ParseContent changes in it does not reach jsonReport.
    for (json entry : *day) {
        if (!entry.is_object() || !entry.contains("content"))
            continue;
        ParseContent(entry);
        const json subject = entry.value("subject_id", json());
        // The id may come as a number or as text: 38 and "38" both give 38, while text without
        // leading digits gives 0 and is filtered out below.
        const long long id = subject.is_number_integer() ? subject.get<long long>()
                             : subject.is_string() ? std::atoll(subject.get<std::string>().c_str())
                                                   : 0;
        // These are the subjects ListItemReport::CourseName has names for. If no entry passes, the
        // table still opens, with no rows.
        if (id >= 37 && id <= 40)
            entries.push_back(std::move(entry));
    }
    const std::string titleText = CalendarFrame::Title(date);
    OpenTable(PimTableUI::kPath, "TableUI", [entries, titleText](GameObject* panel) {
        if (auto* table = panel->GetComponent<PimTableUI>())
            table->SetTable(entries, titleText);
    });
}

}  // namespace cardmath
