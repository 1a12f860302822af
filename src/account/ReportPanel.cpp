#include "account/ReportPanel.h"

#include "account/AccountListRequest.h"
#include "account/CalendarFrame.h"
#include "account/DataManager.h"
#include "account/OruUtilManager.h"
#include "account/PimTableUI.h"
#include "account/TipLine.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "framework/ZebPanel.h"
#include "shell/GlobalValue.h"

#include <cstdio>

namespace cardmath {

using engine::CalendarDate;
using engine::GameObject;
using nlohmann::json;

namespace {

const SummaryData& Texts() {
    return DataManager::instance().GetSummaryData(0);
}

}  // namespace

GameObject* ReportPanel::Build(GameObject* parent, bool portrait) {
    const CalendarFrame frame = CalendarFrame::Build(parent, "ReportPanel", portrait);
    auto* panel = frame.root->AddComponent<ReportPanel>();
    panel->Calendar = frame.calendar;
    panel->m_tip = frame.tip;
    frame.back->onClick().AddListener(panel, [panel] { panel->OnBackClick(); });
    return frame.root;
}

std::pair<std::string, std::string> ReportPanel::GetTsByMonth(const CalendarDate& date) {
    const int last = engine::MonthCalendar::DaysInMonth(date.year, date.month);
    return {Nodo::OruUtilManager::GetTsByDate10(date.year, date.month, 1, 0, 0, 0, 0),
            Nodo::OruUtilManager::GetTsByDate10(date.year, date.month, last, 23, 59, 59, 0)};
}

json ReportPanel::ByLocalDay(const json& result) {
    json days = json::object();
    if (!result.is_object())
        return days;
    for (const auto& [key, entries] : result.items()) {
        if (!entries.is_array())
            continue;
        for (const json& entry : entries) {
            std::string day = key;
            const json start = entry.is_object() ? entry.value("start_time", json()) : json();
            if (start.is_number_integer())
                day = Nodo::OruUtilManager::GetTimeStringByTsSecond(start.get<std::int64_t>(),
                                                                    "%Y-%m-%d");
            days[day].push_back(entry);
        }
    }
    return days;
}

void ReportPanel::Start() {
    if (m_tip)
        m_tip->ShowTip(Texts().loading);
    Calendar->onDayClick().AddListener(this,
                                       [this](CalendarDate date, GameObject*) { OpenDay(date); });
    Calendar->onPreviousMonth().AddListener(this, [this](CalendarDate) { GetReport(); });
    Calendar->onNextMonth().AddListener(this, [this](CalendarDate) { GetReport(); });
    GetReport();
}

void ReportPanel::GetReport(bool afterLogin) {
    const auto [from, to] = GetTsByMonth(Calendar->GetCurrentDate());
    engine::WWWForm form;
    form.Add(GlobalValue::kapp_id, GlobalValue::APPID).Add("start_time", from).Add("end_time", to);
    engine::Callback<void()> again = nullptr;
    if (!afterLogin)
        again = engine::Bind(this, [this] { GetReport(true); });
    AccountListRequest::Get(*m_tip, GlobalValue::play_list, std::move(form),
                            engine::Bind(this, [this](const json& result) { ProcessData(result); }),
                            std::move(again));
}

void ReportPanel::ProcessData(const json& result) {
    // An empty month keeps the earlier data; the widget has hidden the marks already.
    if (!result.is_object() || result.empty())
        return;
    jsonReport = ByLocalDay(result);
    const CalendarDate shown = Calendar->GetCurrentDate();
    for (const auto& [key, entries] : jsonReport.items()) {
        CalendarDate date;
        if (!CalendarFrame::ParseKey(key, date)) {
            engine::Log::Info("report date error");
            continue;
        }
        if (date.year != shown.year || date.month != shown.month)
            continue;
        if (GameObject* cell = Calendar->DayCell(date.month, date.day)) {
            if (GameObject* text = cell->Find("Image/Text"))
                text->GetComponent<engine::Text>()->set_text(Texts().view);
            cell->Find("Image")->SetActive(true);
        }
    }
}

void ReportPanel::OpenDay(const CalendarDate& date) {
    currenDayTime = date;
    const std::string key = CalendarFrame::DateKey(date);
    if (!jsonReport.is_object() || !jsonReport.contains(key))
        return;
    json entries = json::array();
    for (json entry : jsonReport[key]) {
        if (!entry.is_object() || !entry.contains("content"))
            continue;
        if (entry["content"].is_string() &&
            entry["content"].get<std::string>().find('\\') != std::string::npos)
            entry["content"] = json::parse(entry["content"].get<std::string>(), nullptr, false);
        const json subject = entry.value("subject_id", json());
        const long long id = subject.is_number_integer() ? subject.get<long long>()
                             : subject.is_string() ? std::atoll(subject.get<std::string>().c_str())
                                                   : 0;
        if (id >= 37 && id <= 40)
            entries.push_back(std::move(entry));
    }
    const std::string titleText = CalendarFrame::Title(date);
    ZebPanel::CreateOverlayPanel(
        PimTableUI::kPath,
        engine::Bind(this, [entries, titleText](GameObject* panel, const std::any&) {
            if (!panel)
                return;
            panel->set_name("TableUI");
            if (auto* table = panel->GetComponent<PimTableUI>())
                table->SetTable(entries, titleText);
        }));
}

void ReportPanel::OnBackClick() {
    GameObject::Destroy(gameObject());
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace cardmath
