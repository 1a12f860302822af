#include "account/ReportPanelHomeWork.h"

#include "account/AccountListRequest.h"
#include "account/CalendarFrame.h"
#include "account/DataManager.h"
#include "account/OruUtilManager.h"
#include "account/PimTableHomeworkUI.h"
#include "account/TipLine.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "framework/ZebPanel.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

#include <chrono>

namespace cardmath {

using engine::CalendarDate;
using engine::GameObject;
using nlohmann::json;

namespace {

const SummaryData& Texts() {
    return DataManager::instance().GetSummaryData(0);
}

std::chrono::system_clock::time_point ToTime(const CalendarDate& date) {
    const std::string ts =
        Nodo::OruUtilManager::GetTsByDate10(date.year, date.month, date.day, 0, 0, 0, 0);
    return std::chrono::system_clock::time_point(std::chrono::seconds(std::stoll(ts)));
}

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
    auto* panel = frame.root->AddComponent<ReportPanelHomeWork>();
    panel->Calendar = frame.calendar;
    panel->m_tip = frame.tip;
    frame.back->onClick().AddListener(panel, [panel] { panel->OnBackClick(); });
    return frame.root;
}

std::string ReportPanelHomeWork::MonthStamp(const CalendarDate& date) {
    return Nodo::OruUtilManager::GetTsByDate10(date.year, date.month, 15, 0, 0, 0, 0);
}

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
    if (allDone)
        return GlobalValue::DONE;
    return noneStarted ? GlobalValue::NOSTART : GlobalValue::DOING;
}

void ReportPanelHomeWork::Start() {
    Calendar->onDayClick().AddListener(this,
                                       [this](CalendarDate date, GameObject*) { OpenDay(date); });
    Calendar->onPreviousMonth().AddListener(this, [this](CalendarDate) { GetHomework(); });
    Calendar->onNextMonth().AddListener(this, [this](CalendarDate) { GetHomework(); });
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
    engine::Callback<void()> again = nullptr;
    if (!afterLogin)
        again = engine::Bind(this, [this] { GetHomework(nullptr, true); });
    AccountListRequest::Get(*m_tip, GlobalValue::homework_list, std::move(form),
                            engine::Bind(this,
                                         [this, updateDateTableAc](const json& result) {
                                             MarkDays(result);
                                             if (updateDateTableAc)
                                                 updateDateTableAc();
                                         }),
                            std::move(again));
}

void ReportPanelHomeWork::MarkDays(const json& result) {
    if (!result.is_object() || result.empty())
        return;
    jsonHomework = result;
    const CalendarDate shown = Calendar->GetCurrentDate();
    const SummaryData& texts = Texts();
    for (const auto& [key, entries] : jsonHomework.items()) {
        CalendarDate date;
        if (!CalendarFrame::ParseKey(key, date)) {
            engine::Log::Info("homework date error");
            continue;
        }
        if (date.year != shown.year || date.month != shown.month)
            continue;
        GameObject* cell = Calendar->DayCell(date.month, date.day);
        if (!cell)
            continue;
        const std::string state = GetHomeworkStatus(entries);
        const engine::Color color = state == GlobalValue::NOSTART ? colorReady
                                    : state == GlobalValue::DOING ? colorLeaning
                                                                  : colorOK;
        const std::string& text = state == GlobalValue::NOSTART ? texts.ready
                                  : state == GlobalValue::DOING ? texts.leaning
                                                                : texts.ok;
        GameObject* mark = cell->Find("Image");
        if (!mark)
            continue;
        if (auto* image = mark->GetComponent<engine::Image>())
            image->set_color(color);
        if (GameObject* label = mark->Find("Text"))
            label->GetComponent<engine::Text>()->set_text(text);
        mark->SetActive(true);
    }
}

void ReportPanelHomeWork::OpenDay(const CalendarDate& date) {
    clickDateTime = date;
    GameInfoSet::currentDateTime() = ToTime(date);
    OpenTable(date);
}

void ReportPanelHomeWork::UpdateClickDateTable() {
    clickDateTime = FromTime(GameInfoSet::currentDateTime());
    OpenTable(clickDateTime);
}

void ReportPanelHomeWork::OpenTable(const CalendarDate& date) {
    const std::string key = CalendarFrame::DateKey(date);
    if (!jsonHomework.is_object() || !jsonHomework.contains(key))
        return;
    json entries = jsonHomework[key];
    for (json& entry : entries) {
        if (!entry.is_object() || !entry.contains("detail") || !entry["detail"].is_array())
            continue;
        for (json& attempt : entry["detail"])
            if (attempt.is_object() && attempt.contains("content") &&
                attempt["content"].is_string() &&
                attempt["content"].get<std::string>().find('\\') != std::string::npos)
                attempt["content"] =
                    json::parse(attempt["content"].get<std::string>(), nullptr, false);
    }
    ZebPanel::CreateOverlayPanel(PimTableHomeworkUI::kPath,
                                 engine::Bind(this, [entries](GameObject* panel, const std::any&) {
                                     if (!panel)
                                         return;
                                     panel->set_name("TableUIHomework");
                                     if (auto* table = panel->GetComponent<PimTableHomeworkUI>())
                                         table->SetTable(entries);
                                 }));
}

void ReportPanelHomeWork::SetContent(const CalendarDate& date, bool autoShow) {
    Calendar->ChangeDate(date);
    bAutoShow = autoShow;
}

void ReportPanelHomeWork::OnBackClick() {
    GameInfoSet::isEnterFromHomework = false;
    GlobalValue::PlanId.clear();
    if (auto* table = PimTableHomeworkUI::Instance())
        GameObject::Destroy(table->gameObject());
    GameObject::Destroy(gameObject());
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace cardmath
