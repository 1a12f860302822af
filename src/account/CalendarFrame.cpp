#include "account/CalendarFrame.h"

#include "account/DataManager.h"
#include "account/OruUtilManager.h"
#include "account/TipLine.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

#include <cstdio>

namespace cardmath {

using engine::CalendarDate;
using engine::GameObject;
using engine::UiBuilder;
using engine::Vec2;

namespace {
GameObject* Box(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* object = UiBuilder::Child(name, parent);
    object->rectTransform()->set_size(size);
    object->rectTransform()->set_anchoredPosition(at);
    return object;
}
}  // namespace

CalendarFrame CalendarFrame::Build(GameObject* parent, const std::string& name, bool portrait) {
    CalendarFrame frame;
    GameObject* root = UiBuilder::Child(name, parent);
    frame.root = root;
    root->rectTransform()->Stretch();
    UiBuilder::AddImage(root, engine::Color::FromBytes(236, 244, 252));
    const Vec2 box = portrait ? Vec2{640, 640} : Vec2{620, 560};
    GameObject* content = Box("Content", root, {0, portrait ? -20.0f : -10.0f}, box);
    UiBuilder::AddImage(content, engine::Color::white());
    GameObject* calendarHost = Box("Calendar", content, {0, -10}, {box.x - 40, box.y - 60});
    frame.calendar = engine::MonthCalendar::Build(calendarHost, box.x - 40, box.y - 60);
    const SummaryData& t = DataManager::instance().GetSummaryData(0);
    frame.calendar->SetNames(
        {t.jan, t.feb, t.mar, t.apr, t.may, t.jun, t.jul, t.aug, t.sept, t.oct, t.nov, t.dec},
        {t.sun, t.mon, t.tue, t.wed, t.thu, t.fri, t.sat});
    frame.calendar->ChangeDate(Today());

    GameObject* back =
        Box("BtnBack", root, {-box.x / 2 + 60, box.y / 2 + (portrait ? 40.0f : 30.0f)}, {140, 60});
    frame.back = UiBuilder::AddButton(back, t.back_selection);
    back->GetComponent<engine::Image>()->set_color(engine::Color::FromBytes(150, 205, 255));

    GameObject* mask = UiBuilder::Stretch("Mask", root);
    UiBuilder::AddImage(mask, engine::Color{0, 0, 0, 0.25f});
    mask->SetActive(false);
    GameObject* tip = Box("TextTip", root, {0, portrait ? -176.2f * 2 : -120.0f * 2}, {600, 56});
    UiBuilder::AddText(tip, "", 26, engine::TextAnchor::MiddleCenter, engine::Color::black());
    tip->SetActive(false);
    frame.tip = root->AddComponent<TipLine>();
    frame.tip->textTip = tip->GetComponent<engine::Text>();
    frame.tip->objMask = mask;
    return frame;
}

std::string CalendarFrame::DateKey(const CalendarDate& date) {
    char key[16];
    std::snprintf(key, sizeof key, "%04d-%02d-%02d", date.year, date.month, date.day);
    return key;
}

std::string CalendarFrame::Title(const CalendarDate& date) {
    char title[16];
    std::snprintf(title, sizeof title, "%04d/%02d/%02d", date.year, date.month, date.day);
    return title;
}

bool CalendarFrame::ParseKey(const std::string& key, CalendarDate& date) {
    char rest = 0;
    return std::sscanf(key.c_str(), "%d-%d-%d%c", &date.year, &date.month, &date.day, &rest) == 3 &&
           date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= engine::MonthCalendar::DaysInMonth(date.year, date.month);
}

CalendarDate CalendarFrame::Today() {
    const std::string today = Nodo::OruUtilManager::GetTimeStringByTsSecond(
        Nodo::OruUtilManager::GetTimeStampSecond(), "%Y-%m-%d");
    CalendarDate date;
    ParseKey(today, date);
    return date;
}

}  // namespace cardmath
