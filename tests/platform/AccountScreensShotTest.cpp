// The main menu's account bar, the login panel and the logout question drawn by the real SDL
// drawer in both orientations, written as PNGs (into $CARDMATH_SHOTS_DIR when set, else a
// temporary folder) and checked at known pixels. Driven by taps and typing.
#include <gtest/gtest.h>

#include "HeadlessShots.h"

#include <cstdio>
#include <string>
#include <tuple>

#include "ServiceFixture.h"
#include "Storage.h"
#include "account/AccountPanels.h"
#include "account/DataManager.h"
#include "account/OruUtilManager.h"
#include "account/PimMainUI.h"
#include "account/ReportPanelHomeWork.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "harness/Harness.h"
#include "scenes/MainMenu.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

namespace cardmath {
namespace {

using engine::GameObject;
using Rgb = HeadlessShots::Rgb;

// Orientation (portrait or not) and the interface language.
using Param = std::tuple<bool, std::string>;

// Gives names such as "PortraitKO" for (true, "KO"). The test framework takes only letters, digits
// and underscores in these names, so the two parts are joined without a separator.
std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
    return std::string(std::get<0>(info.param) ? "Portrait" : "Landscape") +
           std::get<1>(info.param);
}

// Every label shown under `object` fits its box, as the drawer measures its text.
void ExpectLabelsFit(HeadlessShots& shots, GameObject* object) {
    // A failed ASSERT returns from this call only: the caller carries on with the next child or
    // the next step.
    ASSERT_TRUE(object);
    // An object that is not active ends the walk here, so nothing beneath it is measured.
    if (!object->activeInHierarchy())
        return;
    auto* text = object->GetComponent<engine::Text>();
    // A Text directly under an InputField is exempt from the fit check. The parent is read without
    // a null check, so a root handed in must not be a parentless object that carries text.
    if (text && !text->text().empty() && !object->parent()->GetComponent<engine::InputField>()) {
        const engine::Vec2 need = shots.MeasureText(text->text(), text->font(), text->fontSize());
        const engine::Vec2 box = object->rectTransform()->rect().size();
        EXPECT_LE(need.x, box.x) << object->FullPath() << " \"" << text->text() << "\"";
        EXPECT_LE(need.y, box.y) << object->FullPath();
    }
    for (const auto& child : object->children())
        ExpectLabelsFit(shots, child.get());
}

// One parameter is one harness, one headless drawer and one freshly built menu. The tests call
// Shoot before they read a pixel, because AtUi reads back what Shoot last rendered.
class AccountShot : public ::testing::TestWithParam<Param> {
protected:
    // Portrait() is static and reads only the test parameter, so it can be used here while the
    // members are still being constructed.
    AccountShot()
        : h(harness::Harness::Options{.frameSeconds = 1.0 / 60,
                                      .screenWidth = Portrait() ? 768 : 1024,
                                      .screenHeight = Portrait() ? 1024 : 768}) {
        // The process-wide orientation, login flag and language are set before the data reloads
        // and the menu is built, so whatever those steps read of them belongs to this parameter.
        GameInfoSet::isShuPing = Portrait();
        GameInfoSet::isLoginSuccess = false;
        GlobalValue::currentLang = std::get<1>(GetParam());
        DataManager::instance().ReloadData();
        // EXPECT, not ASSERT: an ASSERT holds a return statement with a value, which a constructor
        // cannot have.
        EXPECT_TRUE(shots.isOpen());
        AccountPanels::Register();
        MainMenuScene::Build();
        h.Frames(3);
    }
    // These globals outlive the fixture, so they go back to portrait, logged out and English for
    // the next test in the process. The reload comes after the language is reset.
    ~AccountShot() override {
        AccountPanels::Unregister();
        GameInfoSet::isShuPing = true;
        GameInfoSet::isLoginSuccess = false;
        GlobalValue::currentLang = "EN";
        DataManager::instance().ReloadData();
    }

    static bool Portrait() { return std::get<0>(GetParam()); }
    // Writes the frame, after checking that every label shown under `root` fits its box.
    void Shoot(const std::string& name, const std::string& root) {
        // The language is added here, and the orientation and prefix by HeadlessShots, so
        // "bar-logged-out" in Korean portrait becomes "account-bar-logged-out-KO-portrait.png" and
        // the four parameters never overwrite each other.
        ExpectLabelsFit(shots, GameObject::FindByPath(root));
        EXPECT_FALSE(
            shots.Shoot(h.engine().drawList(), name + "-" + std::get<1>(GetParam())).empty())
            << name;
    }
    // The pixel at the centre of a UI object, or `dx` screen pixels right of it.
    Rgb AtUi(const std::string& path, float dx = 0) {
        // The centre has its origin at the bottom of the screen; AtScreen turns it into a pixel
        // row counted from the top. A negative `dx` goes left.
        engine::Vec2 c{};
        EXPECT_TRUE(h.CenterOf(path, c)) << path;
        c.x += dx;
        return shots.AtScreen(c, h.engine().drawList().screenHeight);
    }
    bool Shown(const std::string& path) {
        GameObject* o = GameObject::FindByPath(path);
        return o && o->activeInHierarchy();
    }

    // Constructed before `shots` and destroyed after it, since members go in declaration order.
    harness::Harness h;
    HeadlessShots shots{Portrait(), "account"};
};

const std::string kBar = "/Canvas/MainUI/AccountBar";

TEST_P(AccountShot, TheBarLoggedOutTheLoginPanelWithKoreanTypedAndTheBarLoggedIn) {
    ASSERT_TRUE(Shown(kBar + "/BtnLogin"));
    EXPECT_FALSE(Shown(kBar + "/BtnReport"));
    Shoot("bar-logged-out", kBar);
    // 45 pixels left of the centre avoids the middle of the label. Yellow is recognised by red
    // exceeding blue by more than 60, so small changes of shade still pass.
    const Rgb login = AtUi(kBar + "/BtnLogin", -45);
    EXPECT_GT(login[0], login[2] + 60) << "the yellow login button";

    // Landscape uses a separate panel object, and its content node is named differently too, so
    // both path parts depend on the orientation.
    const std::string panel =
        std::string("/Canvas/UI/Overlay/") + (Portrait() ? "LoginPanel" : "LoginPanelL");
    ASSERT_TRUE(h.Tap(kBar + "/BtnLogin"));
    ASSERT_TRUE(h.RunUntil([&] { return Shown(panel); }, 2));
    const std::string content = panel + (Portrait() ? "/Content" : "/Content-hp");
    // The tap moves the input focus, and TypeText follows it: the first text lands in the name
    // field, the second in the password field.
    ASSERT_TRUE(h.Tap(content + "/InputName"));
    h.TypeText("지우");
    ASSERT_TRUE(h.Tap(content + "/InputPassword"));
    h.TypeText("별빛");
    h.Frames(2);
    // Checked after both fields were typed into, so it also shows that the password's text did not
    // run into the name.
    EXPECT_EQ(
        GameObject::FindByPath(content + "/InputName")->GetComponent<engine::InputField>()->text(),
        "지우");
    Shoot("login-typing", panel);
    const Rgb box = AtUi(content + "/BtnLogin", -160);
    EXPECT_EQ(box, (Rgb{255, 255, 255})) << "the panel's white box beside its login button";

    // The panel is left without submitting it. LoginSuccess is then called directly, which brings
    // the logged-in bar without a server.
    ASSERT_TRUE(h.Tap(content + "/BtnBack"));
    h.Frames(2);
    EXPECT_FALSE(Shown(panel));
    PimMainUI::Instance()->LoginSuccess();
    h.Frames(2);
    Shoot("bar-logged-in", kBar);
    const Rgb report = AtUi(kBar + "/BtnReport", -45);
    EXPECT_GT(report[2], report[0] + 40) << "the blue report button";

    // This tap only raises the question. The test ends with it unanswered, and the destructor
    // resets the login flag.
    ASSERT_TRUE(h.Tap(kBar + "/BtnLoginout"));
    h.Frames(2);
    const std::string dialog =
        std::string("/Canvas/UI/Overlay/") + (Portrait() ? "AlertDialog" : "AlertDialogL");
    ASSERT_TRUE(Shown(dialog));
    Shoot("logout-question", dialog);
}

// Two orientations times two languages make four runs of the test.
INSTANTIATE_TEST_SUITE_P(OrientationsAndLanguages, AccountShot,
                         ::testing::Combine(::testing::Bool(), ::testing::Values("KO", "EN")),
                         ParamName);

// The report and homework calendars opened from the menu's account bar, logged in on the
// real server on loopback, with the month's play records and homework in every state.
class CalendarShot : public account::test::ServiceTest,
                     public ::testing::WithParamInterface<Param> {
protected:
    // The base set-up comes first, then the orientation and language are applied. The menu is not
    // built here: each test first fills the storage and then calls OpenMenu.
    void SetUp() override {
        ServiceTest::SetUp();
        engine::Screen::SetSize(Portrait() ? 768 : 1024, Portrait() ? 1024 : 768);
        GameInfoSet::isShuPing = Portrait();
        GlobalValue::currentLang = std::get<1>(GetParam());
        DataManager::instance().ReloadData();
        // The records go into the current month. "%Y-%m" puts the year in characters 0 to 3 and
        // the month in 5 and 6, so "07" becomes 7. The tests use days up to 24, which every month
        // has.
        const std::string today = Nodo::OruUtilManager::GetTimeStringByTsSecond(
            Nodo::OruUtilManager::GetTimeStampSecond(), "%Y-%m");
        year = std::stoi(today.substr(0, 4));
        month = std::stoi(today.substr(5, 2));
        ASSERT_TRUE(shots.isOpen());
        AccountPanels::Register();
    }
    // Takes the panels and globals down before the base tears down its own part, the reverse of
    // SetUp.
    void TearDown() override {
        AccountPanels::Unregister();
        GameInfoSet::isShuPing = true;
        GlobalValue::currentLang = "EN";
        DataManager::instance().ReloadData();
        engine::Screen::SetSize(768, 1024);
        ServiceTest::TearDown();
    }
    static bool Portrait() { return std::get<0>(GetParam()); }
    harness::Harness& h() { return bed.harness(); }

    // The helper returns the timestamp as text; it is parsed as 64 bits. The unit is seconds, as
    // Record adds a duration in seconds to it.
    std::int64_t At(int day, int hour, int minute) const {
        return std::stoll(
            Nodo::OruUtilManager::GetTsByDate10(year, month, day, hour, minute, 0, 0));
    }
    // The result's numbers are written as JSON strings: rate 40, 3725 seconds, not passed gives
    // "40%", "3725" and "0".
    static std::string Content(std::int64_t start, int rate, int seconds, bool passed) {
        return R"({"Items":[],"Result":{"Achievement Rate":")" + std::to_string(rate) +
               R"(%","Start Time":")" + std::to_string(start) + R"(","Learning Time":")" +
               std::to_string(seconds) + R"(","PassOrNot":")" + (passed ? "1" : "0") + R"("}})";
    }
    // A record starts ten minutes past the given hour. With hour 10 and 3725 seconds it runs from
    // 10:10:00 to 11:12:05. The content repeats the same start and duration, so the two
    // descriptions agree.
    server::PlayRecord Record(int day, int hour, int subject, int stage, int rate, int seconds,
                              bool passed) const {
        server::PlayRecord record;
        record.studentId = studentId;
        record.subjectId = subject;
        record.stageNum = stage;
        record.startTime = At(day, hour, 10);
        record.endTime = record.startTime + seconds;
        record.content = Content(record.startTime, rate, seconds, passed);
        return record;
    }
    // Writes straight into the server's storage, so no stage has to be played. The tests call it
    // before the calendar is opened.
    void Play(int day, int hour, int subject, int stage, int rate, int seconds, bool passed) {
        server->storage().AddPlayRecord(Record(day, hour, subject, stage, rate, seconds, passed));
    }
    // The date key is zero-padded, unlike the cell names, and its ten characters and terminator
    // fit in `key`. The returned plan id is what Attempt needs to tie a record to this homework.
    std::int64_t Assign(int day, int subject, int stage) {
        char key[16];
        std::snprintf(key, sizeof key, "%04d-%02d-%02d", year, month, day);
        return server->storage().AssignHomework(studentId, key, subject, stage, 0);
    }
    // The attempt starts at 16:10 and lasts 140 seconds, with a rate of 90 when passed and 30 when
    // not. Two attempts on the same day therefore share a start time. The outcome is given both in
    // the content and as the storage call's own argument.
    void Attempt(std::int64_t plan, int day, int subject, int stage, bool passed) {
        server::PlayRecord record = Record(day, 16, subject, stage, passed ? 90 : 30, 140, passed);
        record.planId = plan;
        server->storage().AddHomeworkRecord(record, passed);
    }

    // The menu with its account bar, logged in silently with the stored account.
    void OpenMenu() {
        // The report button is hidden while logged out, so its appearance is the sign that the
        // login has finished.
        MainMenuScene::Build();
        ASSERT_TRUE(bed.RunUntil([&] { return Shown(kBar + "/BtnReport"); }));
    }
    // Month and day are unpadded here: day 3 of July is the cell "7_3".
    std::string Cell(const std::string& panel, int day) const {
        return "/Canvas/UI/Overlay/" + panel + "/Content/Calendar/Days/" + std::to_string(month) +
               "_" + std::to_string(day);
    }
    // Two frames run first, so the draw list includes changes made by the last tap or wait.
    void Shoot(const std::string& name, const std::string& root) {
        h().Frames(2);
        ExpectLabelsFit(shots, GameObject::FindByPath(root));
        EXPECT_FALSE(
            shots.Shoot(h().engine().drawList(), name + "-" + std::get<1>(GetParam())).empty())
            << name;
    }
    // The pixel of a mark near its left end, clear of its label.
    Rgb AtMark(const std::string& path) {
        // Corner 0 is the lower left and corner 2 the upper right. The point lies 8% of the width
        // in from the left at half height: a mark from x = 200 to 300 is read at 208. A missing
        // object fails the test and yields black.
        GameObject* o = GameObject::FindByPath(path);
        EXPECT_TRUE(o) << path;
        if (!o)
            return {};
        const auto corners = o->rectTransform()->GetWorldCorners();
        const engine::Vec2 at{corners[0].x + (corners[2].x - corners[0].x) * 0.08f,
                              (corners[0].y + corners[2].y) / 2};
        return shots.AtScreen(at, h().engine().drawList().screenHeight);
    }
    // In screen coordinates with y upwards, so max().y is the top edge and the screen height minus
    // it is the gap above the object.
    static engine::Rect ScreenRect(GameObject* o) {
        EXPECT_TRUE(o);
        if (!o)
            return {};
        const auto corners = o->rectTransform()->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }
    // An object already marked for destruction does not count as shown, even if its path can still
    // be found.
    static bool Shown(const std::string& path) {
        GameObject* o = GameObject::FindByPath(path);
        return o && o->activeInHierarchy() && !o->isDestroying();
    }
    // Adding 0.5 before the truncating cast rounds to the nearest byte: 0.5 gives 127.5, then 128.
    // Components are expected between 0 and 1.
    static Rgb Bytes(engine::Color c) {
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }

    HeadlessShots shots{Portrait(), "account"};
    int year = 0, month = 0;
};

TEST_P(CalendarShot, TheReportCalendarWithTheMonthsPlayAndADaysTable) {
    // Day 2 gets two records, one passed and one not. The durations lie on both sides of a minute
    // (59 and 61 seconds), and one is over an hour (3725 seconds, or 1:02:05).
    Play(2, 9, 38, 3, 100, 95, true);
    Play(2, 10, 39, 1, 40, 3725, false);
    Play(9, 17, 37, 2, 80, 61, true);
    Play(16, 11, 40, 1, 60, 59, true);
    OpenMenu();
    ASSERT_TRUE(h().Tap(kBar + "/BtnReport"));
    const std::string panel = "/Canvas/UI/Overlay/ReportPanel";
    // The marks depend on the server's answer, so the test waits for one of them. The other days
    // are then checked at once, with day 3 as the day without play.
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(Cell("ReportPanel", 16) + "/Image"); }));
    EXPECT_TRUE(Shown(Cell("ReportPanel", 2) + "/Image"));
    EXPECT_TRUE(Shown(Cell("ReportPanel", 9) + "/Image"));
    EXPECT_FALSE(Shown(Cell("ReportPanel", 3) + "/Image"));
    Shoot("report-calendar", panel);
    EXPECT_EQ(AtMark(Cell("ReportPanel", 2) + "/Image"), Bytes(ReportPanelHomeWork::colorReady))
        << "a day with play is marked";

    ASSERT_TRUE(h().Tap(Cell("ReportPanel", 2)));
    const std::string table = "/Canvas/UI/Overlay/TableUI";
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(table + "/Content/List/Content/ItemPrefab1"); }));
    EXPECT_FALSE(Shown(panel)) << "the table stands alone, without the calendar behind it";
    Shoot("report-table", table);
    // The column heads keep a little room at both ends: none runs to its column's edge.
    GameObject* header = GameObject::FindByPath(table + "/Content/Header");
    ASSERT_TRUE(header);
    for (const auto& cell : header->children()) {
        const auto* head = cell->GetComponent<engine::Text>();
        ASSERT_TRUE(head) << cell->FullPath();
        const engine::Vec2 need = shots.MeasureText(head->text(), head->font(), head->fontSize());
        EXPECT_LE(need.x + 8, cell->rectTransform()->rect().width)
            << cell->name() << " \"" << head->text() << "\"";
    }
    ASSERT_TRUE(h().Tap(table + "/Content/BtnBack"));
    h().Frames(2);
    EXPECT_FALSE(Shown(table));
    EXPECT_TRUE(Shown(Cell("ReportPanel", 2) + "/Image")) << "back on the calendar";
}

TEST_P(CalendarShot, TheHomeworkCalendarWithDaysInEveryStateAndADaysTable) {
    // Day 3 has both plans passed. Day 10 has one plan failed and then passed, and another never
    // tried. Day 17 has a plan nobody tried, and day 24 one that was only failed.
    const auto done = Assign(3, 38, 2);
    const auto doneToo = Assign(3, 39, 1);
    Attempt(done, 3, 38, 2, true);
    Attempt(doneToo, 3, 39, 1, true);
    const auto learning = Assign(10, 37, 4);
    Assign(10, 40, 2);
    Attempt(learning, 10, 37, 4, false);
    Attempt(learning, 10, 37, 4, true);
    Assign(17, 38, 6);
    const auto tried = Assign(24, 39, 3);
    Attempt(tried, 24, 39, 3, false);
    OpenMenu();
    ASSERT_TRUE(h().Tap(kBar + "/BtnHomework"));
    const std::string panel = "/Canvas/UI/Overlay/ReportPanelHomework";
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(Cell("ReportPanelHomework", 24) + "/Image"); }));
    Shoot("homework-calendar", panel);
    // Day 10 with half its homework done and day 24 with only a failed try share the same colour;
    // an untouched day keeps colorReady.
    const struct {
        int day;
        engine::Color color;
    } marks[] = {{3, ReportPanelHomeWork::colorOK},
                 {10, ReportPanelHomeWork::colorLeaning},
                 {17, ReportPanelHomeWork::colorReady},
                 {24, ReportPanelHomeWork::colorLeaning}};
    for (const auto& mark : marks)
        EXPECT_EQ(AtMark(Cell("ReportPanelHomework", mark.day) + "/Image"), Bytes(mark.color))
            << "day " << mark.day;
    // Measured while the calendar is still open, to be compared with the table's back button
    // further down.
    const float screenHeight = static_cast<float>(h().engine().drawList().screenHeight);
    const float calendarBackGap =
        screenHeight - ScreenRect(GameObject::FindByPath(panel + "/Content/BtnBack")).max().y;

    ASSERT_TRUE(h().Tap(Cell("ReportPanelHomework", 10)));
    const std::string table = "/Canvas/UI/Overlay/TableUIHomework";
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(table + "/Content/List/Content/ItemPrefab1"); }));
    Shoot("homework-table", table);
    // The table is a page of its own, as the calendar it opened from: the menu's back button
    // does not show beside the table's as a second one, and the table's keeps as far from
    // the screen's top as the calendar's.
    const engine::Rect back = ScreenRect(GameObject::FindByPath(table + "/Content/BtnBack"));
    const engine::Rect menuBack = ScreenRect(GameObject::FindByPath("/Canvas/MainUI/Btn_Back"));
    // A point 6 pixels inside the menu button's left edge. It must lie outside the table's own
    // button, or the colour comparison would say nothing about the menu's.
    const engine::Vec2 beside{menuBack.x + 6, menuBack.y + menuBack.height / 2};
    ASSERT_FALSE(back.Contains(beside)) << "the table's back button covers the menu's";
    // The pixel near the bottom left corner serves as the page's plain background; an equal colour
    // means nothing is drawn at the menu button's place.
    EXPECT_EQ(shots.AtScreen(beside, screenHeight), shots.AtScreen({1, 1}, screenHeight))
        << "the menu's back button shows through";
    EXPECT_GE(screenHeight - back.max().y, calendarBackGap - 1);
}

TEST_P(CalendarShot, TheServerDownShowsItsTipOverTheMaskForThreeSeconds) {
    OpenMenu();
    // Stopped only after the menu has logged in, so the homework request is the one that fails.
    StopServer();
    ASSERT_TRUE(h().Tap(kBar + "/BtnHomework"));
    const std::string panel = "/Canvas/UI/Overlay/ReportPanelHomework";
    const std::string tip = panel + "/Mask/TipBox/TextTip";
    // `text` may be null until the tip exists. Shown(tip) is tested first, and the && keeps the
    // null pointer from being used.
    ASSERT_TRUE(bed.RunUntil([&] {
        GameObject* text = GameObject::FindByPath(tip);
        return Shown(tip) && text->GetComponent<engine::Text>()->text() == texts().network_error;
    }));
    Shoot("calendar-network-error", panel);
    const Rgb box = AtMark(panel + "/Mask/TipBox");
    EXPECT_EQ(box, (Rgb{255, 255, 255})) << "the tip's white box over the dimmed calendar";
    // A little over the three seconds, so the mask must be gone by now.
    h().RunFor(3.2);
    EXPECT_FALSE(Shown(panel + "/Mask"));
}

INSTANTIATE_TEST_SUITE_P(OrientationsAndLanguages, CalendarShot,
                         ::testing::Combine(::testing::Bool(), ::testing::Values("KO", "EN")),
                         ParamName);

}  // namespace
}  // namespace cardmath
