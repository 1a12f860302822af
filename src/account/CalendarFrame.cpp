/*
 * Builds the panel that the calendars share and converts between dates and their text forms. Build
 * lays out background, content, calendar, back button and masked tip from one of two orientation
 * tables, then returns pointers into that object tree for the caller to wire up. Today's date
 * comes from formatted time read back through ParseKey, the same check that date keys from outside
 * can go through.
 */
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

// Where the calendar's parts go in each orientation. The content is drawn at kContent and
// scaled to the screen; the back button stands on its top edge near the left corner (the
// button's bottom-left corner at `back`, in the content's units).
struct Layout {
    float contentScale;
    float bgScale;
    Vec2 back;
    float backScale;
    Vec2 tip;
};
// In portrait the 1200 x 1240 content shows at 720 x 744 and the 540 background at about 1543 a
// side; in landscape they come to about 574 x 594 and 1588.
constexpr Layout kPortrait{0.6f, 2.858094f, {51.20996f, 60.4f}, 1.0f, {0, -176.2f}};
constexpr Layout kLandscape{0.4786921f, 2.94f, {44.7f, 48.5f}, 0.7728415f, {0, -120.0f}};
constexpr Vec2 kContent{1200, 1240};
constexpr float kCalendarMargin = 40;
// Scaled up by bgScale, the background covers screens up to about twice as wide as high.
constexpr float kBgSide = 540;

GameObject* Box(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* object = UiBuilder::Child(name, parent);
    object->rectTransform()->set_size(size);
    object->rectTransform()->set_anchoredPosition(at);
    return object;
}

}  // namespace

CalendarFrame CalendarFrame::Build(GameObject* parent, const std::string& name, bool portrait) {
    const Layout& layout = portrait ? kPortrait : kLandscape;
    CalendarFrame frame;
    GameObject* root = UiBuilder::Child(name, parent);
    frame.root = root;
    root->rectTransform()->Stretch();
    GameObject* bg = Box("Bg", root, {0, 0}, {kBgSide, kBgSide});
    UiBuilder::AddImage(bg, kPage);
    UiBuilder::MoveTo(bg, {0, 0}, layout.bgScale);

    GameObject* content = Box("Content", root, {0, 0}, kContent);
    UiBuilder::AddImage(content, engine::Color::white());
    UiBuilder::MoveTo(content, {0, 0}, layout.contentScale);
    // The margin comes off both sides, which leaves the calendar 1120 x 1160 in the content's own
    // units, before scaling.
    const Vec2 inner{kContent.x - 2 * kCalendarMargin, kContent.y - 2 * kCalendarMargin};
    GameObject* calendarHost = Box("Calendar", content, {0, 0}, inner);
    frame.calendar = engine::MonthCalendar::Build(calendarHost, inner.x, inner.y);
    const SummaryData& t = DataManager::instance().GetSummaryData(0);
    // The order is fixed: months from January, weekdays from Sunday.
    frame.calendar->SetNames(
        {t.jan, t.feb, t.mar, t.apr, t.may, t.jun, t.jul, t.aug, t.sept, t.oct, t.nov, t.dec},
        {t.sun, t.mon, t.tue, t.wed, t.thu, t.fri, t.sat});
    frame.calendar->ChangeDate(Today());

    GameObject* back = Box("BtnBack", content, {0, 0}, {240, 130});
    // Anchored to the content's top left corner with the pivot at its own bottom left, the button
    // stands above the top edge. As a child of the content it is scaled twice: in landscape 0.773
    // x 0.479 makes its 240 width about 89.
    back->rectTransform()->SetAnchors({0, 1}, {0, 1});
    back->rectTransform()->set_pivot({0, 0});
    frame.back = UiBuilder::AddButton(back, t.back_selection);
    back->GetComponent<engine::Image>()->set_color(engine::Color::FromBytes(150, 205, 255));
    back->Find("Text")->GetComponent<engine::Text>()->set_fontSize(52);
    UiBuilder::MoveTo(back, layout.back, layout.backScale);

    // The tip stands on a white box inside the mask: both show while a tip does.
    GameObject* mask = UiBuilder::Stretch("Mask", root);
    UiBuilder::AddImage(mask, engine::Color{0, 0, 0, 0.25f});
    GameObject* box = Box("TipBox", mask, layout.tip, {640, 72});
    UiBuilder::AddImage(box, engine::Color::white());
    GameObject* tip = UiBuilder::Stretch("TextTip", box);
    UiBuilder::AddText(tip, "", 26, engine::TextAnchor::MiddleCenter, engine::Color::black());
    tip->SetActive(false);
    mask->SetActive(false);
    // The component sits on the root, not on the mask it is given to show and hide. Both pointers
    // are set before the frame is handed out, since callers show tips through it.
    frame.tip = root->AddComponent<TipLine>();
    frame.tip->textTip = tip->GetComponent<engine::Text>();
    frame.tip->objMask = mask;
    return frame;
}

std::string CalendarFrame::DateKey(const CalendarDate& date) {
    // Ten characters and the terminator for a four-digit year: 2024, 3, 5 gives "2024-03-05". The
    // zero padding makes keys sort as text in date order.
    char key[16];
    std::snprintf(key, sizeof key, "%04d-%02d-%02d", date.year, date.month, date.day);
    return key;
}

std::string CalendarFrame::Title(const CalendarDate& date) {
    char title[16];
    std::snprintf(title, sizeof title, "%04d/%02d/%02d", date.year, date.month, date.day);
    return title;
}

// The trailing %c catches leftovers: "2024-04-30x" fills four fields, not three, and fails.
// "2024-04-31" fills three but fails on the day count. The month is checked before DaysInMonth is
// asked about it. `date` may be overwritten even when the result is false, and unpadded numbers
// such as "2024-4-3" pass.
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
