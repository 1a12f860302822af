/*
 * Shows one day's homework entries as a table and starts a level or opens its records from a row.
 * SetTable keeps a copy of the entries, and the list's callbacks make rows and fill them from that
 * copy by index. Each row holds the entry it shows, which its two buttons read when clicked.
 * Starting goes through the playLevel hook, with the plan id and the homework flag set in shared
 * globals around the call. Opening a report hides this table rather than destroying it, and the
 * back button of PimTableUI brings it up again.
 */
#include "account/PimTableHomeworkUI.h"

#include "account/CalendarFrame.h"
#include "account/DataManager.h"
#include "account/PimTableUI.h"
#include "account/ReportPanel.h"
#include "account/ReportPanelHomeWork.h"
#include "content/MyLevelDataMgr.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LoopListView.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "framework/ZebPanel.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

#include <optional>

namespace cardmath {

using engine::GameObject;
using engine::UiBuilder;
using nlohmann::json;

namespace {

constexpr float kRowHeight = 64;
// The start button's place alone and next to the report button, from the manage column's
// centre.
constexpr float kStartAlone = 0.5f;
// The buttons are 110 wide, so side by side they cover -117 to -7 and 7 to 117 around the column's
// centre: 14 apart and inside the 260-wide column.
constexpr float kStartBeside = -62;
constexpr float kReportBeside = 62;
// The column starts at 380 and is 260 wide, so its centre lies 510 from the table's left edge.
// Subtracting half the table's width turns that into an offset from the row's centre, where
// RowButton first puts the buttons.
constexpr float kManageCentre = 380 + 130 - TableFrame::kWidth / 2;

// The head and the rows are both built from this list, which keeps them aligned. The names become
// the cells' object names that Init looks up; the "manageText" cell stays empty because the
// buttons lie over it.
std::vector<TableFrame::Column> HomeworkColumns() {
    const SummaryData& t = DataManager::instance().GetSummaryData(0);
    return {{0, 180, "modeText", t.subject},
            {180, 80, "levelText", t.step},
            {260, 120, "passorNotText", t.status},
            {380, 260, "manageText", t.manage}};
}

// Reads an integer sent either as a number or as text. The whole text must be used up: "12" gives
// 12, while "12a" stops after two of three characters and gives nothing. A fraction, a null or a
// missing key gives nothing as well.
std::optional<long long> HomeworkInteger(const json& node, const char* key) {
    if (!node.is_object() || !node.contains(key))
        return std::nullopt;
    const json& value = node[key];
    if (value.is_number_integer())
        return value.get<long long>();
    if (!value.is_string())
        return std::nullopt;
    // std::stoll throws on text without a leading number, the empty text included, and on values
    // out of range; both end as no value.
    try {
        std::size_t used = 0;
        const std::string text = value.get<std::string>();
        const long long number = std::stoll(text, &used);
        if (used == text.size())
            return number;
    } catch (...) {
    }
    return std::nullopt;
}

engine::Button* RowButton(const char* name, GameObject* row, const std::string& caption,
                          engine::Color color) {
    GameObject* object = UiBuilder::Centred(name, row, {0, 0}, {110, 46});
    auto* button = UiBuilder::AddButton(object, caption);
    object->GetComponent<engine::Image>()->set_color(color);
    object->Find("Text")->GetComponent<engine::Text>()->set_fontSize(20);
    return button;
}

void SetLabel(GameObject* row, const char* name, const std::string& text) {
    if (GameObject* cell = row->Find(name))
        cell->GetComponent<engine::Text>()->set_text(text);
}

}  // namespace

GameObject* PimTableHomeworkUI::Build(GameObject* parent, bool portrait) {
    const TableFrame frame =
        TableFrame::Build(parent, "TableUIHomework", portrait, HomeworkColumns());
    auto* table = frame.root->AddComponent<PimTableHomeworkUI>();
    table->titleText = frame.title;
    table->loopListView = frame.list;
    frame.back->onClick().AddListener(table, [table] { table->BtnBackClick(); });
    return frame.root;
}

void PimTableHomeworkUI::SetTable(const json& jsNode) {
    // Anything but an array becomes an empty one, so the list below gets zero rows. The copy must
    // live in the member because the fill callback reads it again whenever a row is filled.
    currentNode = jsNode.is_array() ? jsNode : json::array();
    if (auto* calendar = ReportPanelHomeWork::Instance(); calendar && titleText)
        titleText->set_text(CalendarFrame::Title(calendar->clickDateTime));
    if (!loopListView)
        return;
    PimTableHomeworkUI* self = this;
    loopListView->InitListView(
        static_cast<int>(currentNode.size()), kRowHeight,
        [](GameObject* parent) { return ListItemReportHomework::Make(parent); },
        [self](GameObject* row, int index) {
            // Tells the list that there is no row to show for an index out of range or an entry
            // that is not an object. Init relies on this check, since json's value() throws on
            // anything but an object.
            if (index < 0 || index >= static_cast<int>(self->currentNode.size()) ||
                !self->currentNode[index].is_object())
                return false;
            row->GetComponent<ListItemReportHomework>()->Init(self->currentNode[index], index);
            return true;
        });
}

void PimTableHomeworkUI::BtnBackClick() {
    if (auto* calendar = ReportPanel::Instance())
        calendar->Show();
    if (auto* calendar = ReportPanelHomeWork::Instance())
        calendar->Show();
    GameObject::Destroy(gameObject());
    engine::Resources::UnloadUnusedAssets();
}

// The click handlers are added once here and never in Init, so filling a reused row again does not
// stack them up.
GameObject* ListItemReportHomework::Make(GameObject* parent) {
    GameObject* row = TableFrame::MakeRow(parent, HomeworkColumns());
    auto* item = row->AddComponent<ListItemReportHomework>();
    const SummaryData& t = DataManager::instance().GetSummaryData(0);
    RowButton("BtnStart", row, t.start, engine::Color::FromBytes(190, 235, 170))
        ->onClick()
        .AddListener(item, [item] { item->BtnStartClick(); });
    RowButton("BtnReport", row, t.report, engine::Color::FromBytes(150, 205, 255))
        ->onClick()
        .AddListener(item, [item] { item->BtnReportClick(); });
    return row;
}

// A state that matches none of the three known values is shown as it came.
std::string ListItemReportHomework::StateName(const std::string& status) {
    if (status == GlobalValue::NOSTART)
        return "Ready";
    if (status == GlobalValue::DOING)
        return "Learning";
    if (status == GlobalValue::DONE)
        return "OK";
    return status;
}

void ListItemReportHomework::Init(const json& node, int index) {
    rootClass = node;
    // A missing or unreadable id becomes 0, which BtnStartClick refuses to play.
    plan_id = static_cast<std::int32_t>(HomeworkInteger(node, "plan_id").value_or(0));
    GameObject* row = gameObject();
    // An entry counts as played once its "detail" array holds at least one record. With an empty
    // array the start button stands alone in the column and the report button is hidden.
    const bool played =
        node.contains("detail") && node["detail"].is_array() && !node["detail"].empty();
    GameObject* start = row->Find("BtnStart");
    GameObject* report = row->Find("BtnReport");
    start->rectTransform()->set_anchoredPosition(
        {kManageCentre + (played ? kStartBeside : kStartAlone), 0.2f});
    // Positions, visibility and texts are set on every call, because a reused row still carries
    // those of the entry it showed before.
    start->SetActive(true);
    report->rectTransform()->set_anchoredPosition({kManageCentre + kReportBeside, 0.2f});
    report->SetActive(played);
    SetLabel(row, "modeText",
             ListItemReport::CourseName(HomeworkInteger(node, "subject_id").value_or(0)));
    const auto stage = HomeworkInteger(node, "stage_num");
    SetLabel(row, "levelText", stage ? std::to_string(*stage) : "");
    SetLabel(row, "passorNotText",
             StateName(node.value("status", json()).is_string() ? node["status"].get<std::string>()
                                                                : ""));
    TableFrame::PaintRow(row, index);
}

void ListItemReportHomework::BtnStartClick() {
    const auto subject = HomeworkInteger(rootClass, "subject_id");
    const auto stage = HomeworkInteger(rootClass, "stage_num");
    // A level the app cannot play (an unknown course, a level beyond its table) stays put
    // rather than playing some other level as this homework.
    if (!subject || !stage || *stage < 1 || plan_id <= 0 || !playLevel)
        return;
    // Both globals are set before playLevel so that the code it runs can already read them; the
    // old values are kept to undo this if the level is refused.
    const std::string planBefore = GlobalValue::PlanId;
    const bool homeworkBefore = GameInfoSet::isEnterFromHomework;
    GlobalValue::PlanId = std::to_string(plan_id);
    GameInfoSet::isEnterFromHomework = true;
    // Stages count from 1 and level indexes from 0, so stage 5 is passed on as index 4.
    if (!playLevel(static_cast<std::int32_t>(*subject), static_cast<std::int32_t>(*stage - 1))) {
        GlobalValue::PlanId = planBefore;
        GameInfoSet::isEnterFromHomework = homeworkBefore;
        return;
    }
    // Set only once the level has been accepted; a refusal has returned above with the globals
    // restored.
    if (auto* levels = MyLevelDataMgr::Instance())
        levels->playMode = static_cast<std::int32_t>(*subject);
}

void ListItemReportHomework::BtnReportClick() {
    if (!rootClass.contains("detail") || !rootClass["detail"].is_array())
        return;
    // Copied because the row may show another entry by the time the panel is ready.
    const json detail = rootClass["detail"];
    ZebPanel::CreateOverlayPanel(PimTableUI::kPath,
                                 engine::Bind(this, [detail](GameObject* panel, const std::any&) {
                                     if (!panel)
                                         return;
                                     panel->set_name("PimTableUI");
                                     std::string title;
                                     if (auto* calendar = ReportPanelHomeWork::Instance())
                                         title = CalendarFrame::Title(calendar->clickDateTime);
                                     if (auto* table = panel->GetComponent<PimTableUI>())
                                         table->SetTable(detail, title);
                                     // Hidden last, so that a panel that failed to open leaves
                                     // this table on the screen.
                                     if (auto* homework = PimTableHomeworkUI::Instance())
                                         homework->gameObject()->SetActive(false);
                                 }));
}

}  // namespace cardmath
