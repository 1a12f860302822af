/*
 * Builds the table page shared by the records and homework tables, and fills the records table
 * from json. TableFrame lays out the page, title, back button, head and list from a column list,
 * and makes rows from that same list so that cells stand under their heads. PimTableUI::SetTable
 * keeps a copy of the records, from which the list's callbacks fill rows by index. For each row
 * ListItemReport::Read turns a record into six texts, falling back to an empty text or "No" where
 * a value is missing, and Init writes them into the cells.
 */
#include "account/PimTableUI.h"

#include "account/CalendarFrame.h"
#include "account/DataManager.h"
#include "account/OruUtilManager.h"
#include "account/PimTableHomeworkUI.h"
#include "account/ReportPanel.h"
#include "account/ReportPanelHomeWork.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LoopListView.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

#include <cctype>
#include <optional>

namespace cardmath {

using engine::GameObject;
using engine::UiBuilder;
using engine::Vec2;
using nlohmann::json;

namespace {

constexpr float kWidth = TableFrame::kWidth;

// Each left edge is the sum of the widths before it: 165, then 165 + 60 = 225, then 225 + 75 =
// 300. Changing one width means moving the columns after it.
std::vector<TableFrame::Column> RecordColumns() {
    const SummaryData& t = DataManager::instance().GetSummaryData(0);
    // The achievement column is headed by its unit: the texts have no word for it.
    // Each head keeps a little room at its ends in every language.
    return {
        {0, 165, "modeText", t.subject},           {165, 60, "levelText", t.step},
        {225, 75, "achievementRateText", "%"},     {300, 70, "passorNotText", t.status},
        {370, 125, "startTimeText", t.start_time}, {495, 145, "learningTimeText", t.learning_time}};
}
// These must match the names in RecordColumns, and their order must match the values array in
// ListItemReport::Init, which pairs the two by position.
constexpr const char* kLabels[6] = {"modeText",      "levelText",     "achievementRateText",
                                    "passorNotText", "startTimeText", "learningTimeText"};

GameObject* Box(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject* object = UiBuilder::Child(name, parent);
    object->rectTransform()->set_size(size);
    object->rectTransform()->set_anchoredPosition(at);
    return object;
}

// Gives text as it is and other values in their json form, so the number 85 becomes "85". A
// missing key, a null or a node that is not an object gives the empty text.
std::string Text(const json& node, const char* key) {
    if (!node.is_object() || !node.contains(key))
        return "";
    const json& value = node[key];
    if (value.is_string())
        return value.get<std::string>();
    return value.is_null() ? "" : value.dump();
}

// Goes through Text, so 37 and "37" read alike. Text left over after the number gives no value:
// "85%" stops after two of three characters. An empty text makes std::stoll throw, which also ends
// as no value.
std::optional<long long> IntegerOf(const json& node, const char* key) {
    const std::string text = Text(node, key);
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used == text.size())
            return value;
    } catch (...) {
    }
    return std::nullopt;
}

}  // namespace

TableFrame TableFrame::Build(GameObject* parent, const std::string& name, bool portrait,
                             const std::vector<Column>& columns) {
    TableFrame frame;
    GameObject* root = UiBuilder::Child(name, parent);
    frame.root = root;
    root->rectTransform()->Stretch();
    // A page of its own, as the calendar it opens from: nothing of the menu under it shows
    // through, its back button least of all.
    UiBuilder::AddImage(root, CalendarFrame::kPage);
    // The box is 40 wider than the table, which leaves a margin of 20 on either side of the head
    // and the list.
    const Vec2 box{kWidth + 40, kHeight};
    GameObject* content = Box("Content", root, {0, 0}, box);
    UiBuilder::AddImage(content, engine::Color::white());
    UiBuilder::MoveTo(content, portrait ? Vec2{0, 0} : Vec2{0, 11.52f},
                      portrait ? 1.07733f : 0.8975488f);

    // Measured down from the box's top edge, the title covers 15 to 75, the head 85 to 135, and
    // the list starts at 135. Moving one of them means adjusting the others.
    GameObject* title = Box("Title", content, {0, box.y / 2 - 45}, {360, 60});
    frame.title = UiBuilder::AddText(title, "", 30);
    // On the box's top edge near the left corner, as on the calendars.
    // Lying, the box stands higher than the calendar's: a lower button keeps its top as
    // far from the screen's edge.
    GameObject* back = Box("BtnBack", content, {0, 0}, {150, portrait ? 70.f : 50.f});
    // The anchor is the box's top left corner and the pivot the button's own bottom left one, so
    // the offsets given to MoveTo below run from the one corner to the other.
    back->rectTransform()->SetAnchors({0, 1}, {0, 1});
    back->rectTransform()->set_pivot({0, 0});
    frame.back =
        UiBuilder::AddButton(back, DataManager::instance().GetSummaryData(0).back_selection);
    back->GetComponent<engine::Image>()->set_color(engine::Color::FromBytes(150, 205, 255));
    back->Find("Text")->GetComponent<engine::Text>()->set_fontSize(30);
    UiBuilder::MoveTo(back, portrait ? Vec2{51.20996f, 60.4f} : Vec2{44.7f, 48.5f},
                      portrait ? 1.0f : 0.7728415f);

    GameObject* header = Box("Header", content, {0, box.y / 2 - 110}, {kWidth, 50});
    UiBuilder::AddImage(header, engine::Color::FromBytes(35, 195, 253));
    for (const Column& column : columns) {
        // Turns a left edge into a centre measured from the middle of the head. In a table 640
        // wide, the column at 165 with width 60 lands at 165 + 30 - 320 = -125.
        GameObject* cell =
            Box(column.name, header, {column.left + column.width / 2 - kWidth / 2, 0},
                {column.width, 50});
        UiBuilder::AddText(cell, column.header, 20, engine::TextAnchor::MiddleCenter,
                           engine::Color::white());
    }
    // The 160 is made up of the 135 above the list and 25 left free below it.
    const float listHeight = box.y - 160;
    GameObject* list =
        Box("List", content, {0, box.y / 2 - 135 - listHeight / 2}, {kWidth, listHeight});
    UiBuilder::AddImage(list, engine::Color::FromBytes(250, 250, 250));
    frame.list = engine::LoopListView::Build(list);
    return frame;
}

GameObject* TableFrame::MakeRow(GameObject* parent, const std::vector<Column>& columns) {
    GameObject* row = UiBuilder::Child("ItemPrefab1", parent);
    UiBuilder::AddImage(row, engine::Color::white());
    for (const Column& column : columns) {
        GameObject* cell = UiBuilder::Child(column.name, row);
        auto* rect = cell->rectTransform();
        // The cell is anchored to fractions of the row's width, so it follows whatever size the
        // list gives the row. With a zero size delta it fills that span exactly. The texts take no
        // touches, which leaves those to the row and its buttons.
        rect->SetAnchors({column.left / kWidth, 0}, {(column.left + column.width) / kWidth, 1});
        rect->set_sizeDelta({0, 0});
        UiBuilder::AddText(cell, "", 20, engine::TextAnchor::MiddleCenter, engine::Color::black())
            ->set_raycastTarget(false);
    }
    return row;
}

// Even rows are grey and odd ones white. This has to run at every fill, since a reused row may
// come from an index of the other colour.
void TableFrame::PaintRow(GameObject* row, int index) {
    row->GetComponent<engine::Image>()->set_color(index % 2
                                                      ? engine::Color::FromBytes(255, 255, 255)
                                                      : engine::Color::FromBytes(236, 236, 236));
}

GameObject* PimTableUI::Build(GameObject* parent, bool portrait) {
    const TableFrame frame = TableFrame::Build(parent, "TableUI", portrait, RecordColumns());
    frame.title->gameObject()->rectTransform()->set_size(portrait ? Vec2{248.28f, 46.55f}
                                                                  : Vec2{358.9f, 67.3f});
    frame.title->set_fontSize(portrait ? 25 : 30);
    auto* table = frame.root->AddComponent<PimTableUI>();
    table->titleText = frame.title;
    table->loopListView = frame.list;
    frame.back->onClick().AddListener(table, [table] { table->BtnBackClick(); });
    return frame.root;
}

void PimTableUI::SetTable(const json& jsNode, const std::string& title) {
    // Anything but an array gives an empty table. The records are kept in the member because rows
    // are filled from them later, as the list asks for them.
    currentNode = jsNode.is_array() ? jsNode : json::array();
    if (titleText)
        titleText->set_text(title);
    if (!loopListView)
        return;
    PimTableUI* self = this;
    loopListView->InitListView(
        static_cast<int>(currentNode.size()), kRowHeight,
        [](GameObject* parent) { return ListItemReport::Make(parent); },
        [self](GameObject* row, int index) {
            // A false result means there is nothing to show at this index; the count given above
            // still includes entries that are not objects.
            if (index < 0 || index >= static_cast<int>(self->currentNode.size()) ||
                !self->currentNode[index].is_object())
                return false;
            ListItemReport::Init(row, self->currentNode[index], index);
            return true;
        });
}

void PimTableUI::BtnBackClick() {
    // What this table was opened from went out of sight meanwhile.
    if (auto* calendar = ReportPanel::Instance())
        calendar->Show();
    if (auto* calendar = ReportPanelHomeWork::Instance())
        calendar->Show();
    // The homework table was only made inactive by its report button, so activating it brings it
    // back with its rows and title.
    if (auto* homework = PimTableHomeworkUI::Instance())
        homework->gameObject()->SetActive(true);
    GameObject::Destroy(gameObject());
}

GameObject* ListItemReport::Make(GameObject* parent) {
    return TableFrame::MakeRow(parent, RecordColumns());
}

// Static, with no component on the row: the row keeps nothing of the record, and the texts are
// worked out again at each fill.
void ListItemReport::Init(GameObject* row, const json& node, int index) {
    const Texts texts = Read(node);
    const std::string* values[6] = {&texts.mode,      &texts.level,     &texts.achievementRate,
                                    &texts.passorNot, &texts.startTime, &texts.learningTime};
    for (int c = 0; c < 6; ++c)
        if (GameObject* cell = row->Find(kLabels[c]))
            cell->GetComponent<engine::Text>()->set_text(*values[c]);
    TableFrame::PaintRow(row, index);
}

ListItemReport::Texts ListItemReport::Read(const json& node) {
    Texts out;
    // The content may be an object or json written as text. With exceptions turned off, text that
    // does not parse gives a discarded value, which is not an object, so the summary fields below
    // come out as if they were missing.
    json content = node.is_object() && node.contains("content") ? node["content"] : json();
    if (content.is_string())
        content = json::parse(content.get<std::string>(), nullptr, false);
    // Records written before the summary had its own object keep it at the top.
    const json& summary =
        content.is_object() && content.contains("Result") && content["Result"].is_object()
            ? content["Result"]
            : content;
    out.achievementRate = Text(summary, "Achievement Rate");
    // A missing or unreadable value counts as 0 and shows "No"; any other integer than 0 shows
    // "Yes".
    out.passorNot = IntegerOf(summary, "PassOrNot").value_or(0) != 0 ? "Yes" : "No";
    // Without a readable start time the cell stays empty instead of showing the epoch. The line
    // break in the pattern puts the date above the time, to suit the narrow column.
    if (const auto start = IntegerOf(summary, "Start Time"))
        out.startTime = Nodo::OruUtilManager::GetTimeStringByTsSecond(*start, "%Y.%m.%d\n%H:%M:%S");
    out.learningTime = LearningTime(Text(summary, "Learning Time"));
    // The course and the level are read from the record itself, not from its content, so they show
    // even when the content cannot be read.
    out.mode = CourseName(IntegerOf(node, "subject_id").value_or(0));
    out.level = Text(node, "stage_num");
    return out;
}

// Takes the digits before the first "s" as seconds and writes them in larger units: "45s" stays
// "45s", "75s" becomes "1m 15s" and "3725s" becomes "1h 2m 5s". A text without an "s" is taken
// whole.
std::string ListItemReport::LearningTime(const std::string& text) {
    const std::string digits = text.substr(0, text.find('s'));
    // Twelve digits at most keep the number well within long long, so std::stoll below cannot
    // throw for range.
    if (digits.empty() || digits.size() > 12)
        return "";
    // A sign, a space or a decimal point makes the whole text unusable, so "7.5s" shows nothing.
    // The cast is needed because std::isdigit is undefined for negative char values.
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return "";
    const long long n = std::stoll(digits);
    if (n < 60)
        return std::to_string(n) + "s";
    if (n < 3600)
        return std::to_string(n / 60) + "m " + std::to_string(n % 60) + "s";
    // The remainder below an hour gives the minutes: 3725 % 3600 = 125, and 125 / 60 = 2. Zero
    // parts are kept, so 3600 reads "1h 0m 0s".
    return std::to_string(n / 3600) + "h " + std::to_string(n % 3600 / 60) + "m " +
           std::to_string(n % 60) + "s";
}

// Used by the homework rows too. Both callers pass 0 when the id is missing, which falls to the
// default and leaves the cell empty.
std::string ListItemReport::CourseName(long long subjectId) {
    switch (subjectId) {
        case 37:
            return "Count Num";
        case 38:
            return "Plus Subtract";
        case 39:
            return "Multiply Division";
        case 40:
            return "Instract";
        default:
            return "";
    }
}

}  // namespace cardmath
