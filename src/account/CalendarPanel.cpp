/*
 * Connects a month calendar to the service's replies. Attach stores the calendar and must run
 * before Listen, which subscribes to it. A month change reaches the subclass's LoadMonth, which
 * can hand its path, form and reply handler to RequestMonth; MarkDays then turns the reply's date
 * keys into visible day images. A day click reaches OpenDay, and OpenTable hides this panel once
 * the day's table exists.
 */
#include "account/CalendarPanel.h"

#include "account/CalendarFrame.h"
#include "account/TipLine.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/ZebPanel.h"

namespace cardmath {

using engine::CalendarDate;
using engine::GameObject;
using nlohmann::json;

void CalendarPanel::Attach(const CalendarFrame& frame) {
    Calendar = frame.calendar;
    m_tip = frame.tip;
    frame.back->onClick().AddListener(this, [this] { OnBackClick(); });
}

void CalendarPanel::Listen() {
    Calendar->onDayClick().AddListener(this,
                                       [this](CalendarDate date, GameObject*) { OpenDay(date); });
    Calendar->onPreviousMonth().AddListener(this, [this](CalendarDate) { LoadMonth(false); });
    Calendar->onNextMonth().AddListener(this, [this](CalendarDate) { LoadMonth(false); });
}

void CalendarPanel::Show() {
    gameObject()->SetActive(true);
}

void CalendarPanel::Hide() {
    gameObject()->SetActive(false);
}

void CalendarPanel::OnBackClick() {
    GameObject::Destroy(gameObject());
    engine::Resources::UnloadUnusedAssets();
}

void CalendarPanel::ParseContent(json& entry) {
    if (!entry.is_object() || !entry.contains("content") || !entry["content"].is_string())
        return;
    // The reference points into the entry itself, which works because the parse is finished before
    // its result replaces the string. Text without a backslash stays a plain string. Text that
    // fails to parse becomes a discarded value instead of throwing.
    const std::string& text = entry["content"].get_ref<const std::string&>();
    if (text.find('\\') != std::string::npos)
        entry["content"] = json::parse(text, nullptr, false);
}

const json* CalendarPanel::DayEntries(const json& days, const CalendarDate& date) {
    const std::string key = CalendarFrame::DateKey(date);
    if (!days.is_object() || !days.contains(key))
        return nullptr;
    return &days[key];
}

void CalendarPanel::RequestMonth(const std::string& path, engine::WWWForm form,
                                 AccountListRequest::OnResult onResult, bool afterLogin) {
    engine::Callback<void()> again = nullptr;
    // The retry calls LoadMonth(true). When LoadMonth passes that flag on to this method, the
    // second request carries no retry, so a token refused twice does not start a loop of logins.
    if (!afterLogin)
        again = engine::Bind(this, [this] { LoadMonth(true); });
    AccountListRequest::Get(*m_tip, path, std::move(form), std::move(onResult), std::move(again));
}

void CalendarPanel::MarkDays(const json& days, const char* errorLine,
                             const std::function<void(GameObject*, const json&)>& mark) {
    const CalendarDate shown = Calendar->GetCurrentDate();
    for (const auto& [key, entries] : days.items()) {
        CalendarDate date;
        if (!CalendarFrame::ParseKey(key, date)) {
            engine::Log::Info(errorLine);
            continue;
        }
        // DayCell takes a month and a day but no year, so without this test a key for 14 May of
        // last year would mark 14 May of the year shown.
        if (date.year != shown.year || date.month != shown.month)
            continue;
        GameObject* cell = Calendar->DayCell(date.month, date.day);
        GameObject* image = cell ? cell->Find("Image") : nullptr;
        if (!image)
            continue;
        mark(image, entries);
        image->SetActive(true);
    }
}

void CalendarPanel::OpenTable(const char* path, const std::string& name,
                              std::function<void(GameObject*)> fill) {
    ZebPanel::CreateOverlayPanel(path, engine::Bind(this, [this, name, fill = std::move(fill)](
                                                              GameObject* panel, const std::any&) {
                                     if (!panel)
                                         return;
                                     panel->set_name(name);
                                     fill(panel);
                                     Hide();
                                 }));
}

}  // namespace cardmath
