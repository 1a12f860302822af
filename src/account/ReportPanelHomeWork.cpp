/*
 * Loads a month of homework, colours each day by its combined state and opens the touched day's
 * entries in a table. MarkStates stores the answer in jsonHomework, and OpenDayTable reads from
 * it. The touched day is also kept in GameInfoSet, outside the panel, so that a newly built panel
 * can open it again once its month has loaded.
 */
#include "account/ReportPanelHomeWork.h"

#include "account/CalendarFrame.h"
#include "account/DataManager.h"
#include "account/OruUtilManager.h"
#include "account/PimTableHomeworkUI.h"
#include "account/TipLine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

#include <chrono>

namespace cardmath {

using engine::CalendarDate;
using engine::GameObject;
using nlohmann::json;

namespace {

// Gives local midnight at the start of the date. FromTime turns it back into the same date.
std::chrono::system_clock::time_point ToTime(const CalendarDate& date) {
    const std::string ts =
        Nodo::OruUtilManager::GetTsByDate10(date.year, date.month, date.day, 0, 0, 0, 0);
    return std::chrono::system_clock::time_point(std::chrono::seconds(std::stoll(ts)));
}

// Goes through the local day as text, such as "2024-05-07", so the time of day is dropped.
CalendarDate FromTime(std::chrono::system_clock::time_point time) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    CalendarDate date;
    CalendarFrame::ParseKey(Nodo::OruUtilManager::GetTimeStringByTsSecond(seconds, "%Y-%m-%d"),
                            date);
    return date;
}

}  // namespace

GameObject* ReportPanelHomeWork::Build(GameObject* parent, bool portrait) {
    const CalendarFrame frame = CalendarFrame::Build(parent, "ReportPanelHomework", portrait);
    frame.root->AddComponent<ReportPanelHomeWork>()->Attach(frame);
    return frame.root;
}

// The day in date plays no part: 3 May and 28 May give the same stamp.
std::string ReportPanelHomeWork::MonthStamp(const CalendarDate& date) {
    return Nodo::OruUtilManager::GetTsByDate10(date.year, date.month, 15, 0, 0, 0, 0);
}

// One pass keeps two flags, and each entry can only clear them. "DONE" with "NOSTART" clears both
// and gives "DOING". An entry that is no object or has no status reads as empty text, which also
// clears both.
std::string ReportPanelHomeWork::GetHomeworkStatus(const json& entries) {
    bool allDone = true;
    bool noneStarted = true;
    if (entries.is_array())
        for (const json& entry : entries) {
            const std::string status =
                entry.is_object() ? entry.value("status", std::string()) : std::string();
            allDone = allDone && status == GlobalValue::DONE;
            noneStarted = noneStarted && status == GlobalValue::NOSTART;
        }
    // With no entries both flags are still true, so this test has to come before the one for
    // noneStarted.
    if (allDone)
        return GlobalValue::DONE;
    return noneStarted ? GlobalValue::NOSTART : GlobalValue::DOING;
}

void ReportPanelHomeWork::Start() {
    Listen();
    // The day cannot be opened right away, because its entries arrive with the month; the action
    // is handed on to run after the answer.
    if (GameInfoSet::isEnterFromHomework)
        GetHomework(engine::Bind(this, [this] { UpdateClickDateTable(); }));
    else
        GetHomework();
}

void ReportPanelHomeWork::GetHomework(engine::Callback<void()> updateDateTableAc, bool afterLogin) {
    engine::WWWForm form;
    form.Add(GlobalValue::kapp_id, GlobalValue::APPID)
        .Add("month", MonthStamp(Calendar->GetCurrentDate()));
    // After a silent login the month is asked once more, without the action.
    RequestMonth(GlobalValue::homework_list, std::move(form),
                 engine::Bind(this,
                              [this, updateDateTableAc](const json& result) {
                                  // MarkStates must run before the action, which reads the
                                  // jsonHomework that it stores.
                                  MarkStates(result);
                                  if (updateDateTableAc)
                                      updateDateTableAc();
                              }),
                 afterLogin);
}

void ReportPanelHomeWork::MarkStates(const json& result) {
    // An empty answer keeps the earlier jsonHomework, and an action passed to GetHomework still
    // runs, on that earlier data.
    if (!result.is_object() || result.empty())
        return;
    jsonHomework = result;
    const SummaryData& texts = AccountTexts();
    MarkDays(jsonHomework, "homework date error", [&texts](GameObject* image, const json& entries) {
        const std::string state = GetHomeworkStatus(entries);
        // GetHomeworkStatus returns one of three values, so the last branch stands for "DONE". The
        // text below is chosen in the same order; a new state needs a branch in both.
        const engine::Color color = state == GlobalValue::NOSTART ? colorReady
                                    : state == GlobalValue::DOING ? colorLeaning
                                                                  : colorOK;
        const std::string& text = state == GlobalValue::NOSTART ? texts.ready
                                  : state == GlobalValue::DOING ? texts.leaning
                                                                : texts.ok;
        if (auto* mark = image->GetComponent<engine::Image>())
            mark->set_color(color);
        if (GameObject* label = image->Find("Text"))
            label->GetComponent<engine::Text>()->set_text(text);
    });
}

void ReportPanelHomeWork::OpenDay(const CalendarDate& date) {
    clickDateTime = date;
    // UpdateClickDateTable reads this value back when the calendar is entered again from a
    // homework level.
    GameInfoSet::currentDateTime() = ToTime(date);
    OpenDayTable(date);
}

void ReportPanelHomeWork::UpdateClickDateTable() {
    clickDateTime = FromTime(GameInfoSet::currentDateTime());
    OpenDayTable(clickDateTime);
}

void ReportPanelHomeWork::OpenDayTable(const CalendarDate& date) {
    const json* day = DayEntries(jsonHomework, date);
    if (!day)
        return;
    // A copy is changed, so the contents in jsonHomework stay as the service sent them and are
    // parsed afresh each time the day is opened.
    json entries = *day;
    // The attempts sit one level deeper than in the play report, in each entry's "detail". The
    // contains test matters, as operator[] on a non-const object would add a null "detail" where
    // there is none.
    for (json& entry : entries)
        if (entry.is_object() && entry.contains("detail") && entry["detail"].is_array())
            for (json& attempt : entry["detail"])
                ParseContent(attempt);
    OpenTable(PimTableHomeworkUI::kPath, "TableUIHomework", [entries](GameObject* panel) {
        if (auto* table = panel->GetComponent<PimTableHomeworkUI>())
            table->SetTable(entries);
    });
}

void ReportPanelHomeWork::SetContent(const CalendarDate& date, bool autoShow) {
    Calendar->ChangeDate(date);
    bAutoShow = autoShow;
}

// Clearing the flag keeps the next Start from reopening the last day. An open table is destroyed
// explicitly here before the base class handles the click.
void ReportPanelHomeWork::OnBackClick() {
    GameInfoSet::isEnterFromHomework = false;
    GlobalValue::PlanId.clear();
    if (auto* table = PimTableHomeworkUI::Instance())
        GameObject::Destroy(table->gameObject());
    CalendarPanel::OnBackClick();
}

}  // namespace cardmath
