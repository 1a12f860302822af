#include "account/ReportPanel.h"

#include "account/AccountListRequest.h"
#include "account/DataManager.h"
#include "account/OruUtilManager.h"
#include "account/PimTableUI.h"
#include "account/TipLine.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "framework/ZebPanel.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

#include <cstdio>

namespace cardmath {

using engine::CalendarDate;
using engine::GameObject;
using engine::UiBuilder;
using engine::Vec2;
using nlohmann::json;

namespace {

const SummaryData& Texts() {
    return DataManager::instance().GetSummaryData(0);
}

GameObject* Box(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* object = UiBuilder::Child(name, parent);
    object->rectTransform()->set_size(size);
    object->rectTransform()->set_anchoredPosition(at);
    return object;
}

bool ParseKey(const std::string& key, CalendarDate& date) {
    char rest = 0;
    return std::sscanf(key.c_str(), "%d-%d-%d%c", &date.year, &date.month, &date.day, &rest) == 3 &&
           date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= engine::MonthCalendar::DaysInMonth(date.year, date.month);
}

CalendarDate Today() {
    const std::string today = Nodo::OruUtilManager::GetTimeStringByTsSecond(
        Nodo::OruUtilManager::GetTimeStampSecond(), "%Y-%m-%d");
    CalendarDate date;
    ParseKey(today, date);
    return date;
}

}  // namespace

GameObject* ReportPanel::Build(GameObject* parent, bool portrait) {
    GameObject* root = UiBuilder::Child("ReportPanel", parent);
    root->rectTransform()->Stretch();
    UiBuilder::AddImage(root, engine::Color::FromBytes(236, 244, 252));
    const Vec2 box = portrait ? Vec2{640, 640} : Vec2{620, 560};
    GameObject* content = Box("Content", root, {0, portrait ? -20.0f : -10.0f}, box);
    UiBuilder::AddImage(content, engine::Color::white());
    GameObject* calendarHost = Box("Calendar", content, {0, -10}, {box.x - 40, box.y - 60});
    auto* panel = root->AddComponent<ReportPanel>();
    panel->Calendar = engine::MonthCalendar::Build(calendarHost, box.x - 40, box.y - 60);
    const SummaryData& t = Texts();
    panel->Calendar->SetNames(
        {t.jan, t.feb, t.mar, t.apr, t.may, t.jun, t.jul, t.aug, t.sept, t.oct, t.nov, t.dec},
        {t.sun, t.mon, t.tue, t.wed, t.thu, t.fri, t.sat});
    panel->Calendar->ChangeDate(Today());

    GameObject* back =
        Box("BtnBack", root, {-box.x / 2 + 60, box.y / 2 + (portrait ? 40.0f : 30.0f)}, {140, 60});
    UiBuilder::AddButton(back, t.back_selection)->onClick().AddListener(panel, [panel] {
        panel->OnBackClick();
    });
    back->GetComponent<engine::Image>()->set_color(engine::Color::FromBytes(150, 205, 255));

    GameObject* mask = UiBuilder::Stretch("Mask", root);
    UiBuilder::AddImage(mask, engine::Color{0, 0, 0, 0.25f});
    mask->SetActive(false);
    GameObject* tip = Box("TextTip", root, {0, portrait ? -176.2f * 2 : -120.0f * 2}, {600, 56});
    UiBuilder::AddText(tip, "", 26, engine::TextAnchor::MiddleCenter, engine::Color::black());
    tip->SetActive(false);
    auto* line = root->AddComponent<TipLine>();
    line->textTip = tip->GetComponent<engine::Text>();
    line->objMask = mask;
    panel->m_tip = line;
    return root;
}

std::pair<std::string, std::string> ReportPanel::GetTsByMonth(const CalendarDate& date) {
    const int last = engine::MonthCalendar::DaysInMonth(date.year, date.month);
    return {Nodo::OruUtilManager::GetTsByDate10(date.year, date.month, 1, 0, 0, 0, 0),
            Nodo::OruUtilManager::GetTsByDate10(date.year, date.month, last, 23, 59, 59, 0)};
}

std::string ReportPanel::DateKey(const CalendarDate& date) {
    char key[16];
    std::snprintf(key, sizeof key, "%04d-%02d-%02d", date.year, date.month, date.day);
    return key;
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
        if (!ParseKey(key, date)) {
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
    const std::string key = DateKey(date);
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
    char title[16];
    std::snprintf(title, sizeof title, "%04d/%02d/%02d", date.year, date.month, date.day);
    const std::string titleText = title;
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
