/*
 * Runs the app against a test server with a temporary SQLite database and compares what the
 * screens show with what the server's storage holds. SetUp starts the server, points the account
 * bed at its port, adds the student and fixes today's date, from which the assignment key and the
 * calendar cell paths are built. The test assigns a plan, plays it through the app, waits for its
 * record in storage, and then uses that record as the expected content of the report. The plan has
 * to exist before the login, since the calendar is expected to show it from its first opening.
 */
#include "AccountTestBed.h"
#include "AdminCommand.h"
#include "AppFlowFixture.h"
#include "Storage.h"
#include "account/DataManager.h"
#include "account/OruUtilManager.h"
#include "courses/GameController.h"
#include "engine/GameObject.h"
#include "engine/LoopListView.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/AppScenes.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"
#include "support/TestServer.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <sstream>

namespace cardmath {
namespace {

using account::test::AccountTestBed;
using engine::GameObject;

// The first path is also used alone to ask whether the panel is shown, so it has no slash at its
// end; the second only serves as a prefix and carries one.
constexpr const char* kCalendar = "/Canvas/UI/Overlay/ReportPanelHomework";
constexpr const char* kTable = "/Canvas/UI/Overlay/TableUIHomework/Content/";

// The whole app: a teacher's plan given with the real server's admin command, the child
// logged in on the menu's bar, the level started from the homework calendar and played by the
// scripted child, its record on the plan, the calendar open again on the menu, and the play in
// the report calendar.
class HomeworkFlow : public AppFlowFixture {
protected:
    void SetUp() override {
        server = std::make_unique<server::test::TestServer>("sqlite:" + dir.path() + "/s.db");
        bed.ServeAt(server->port());
        studentId = server->AddStudent("minsu", "pw");
        // The date comes from the app's own time helper, so it is formed the way the app forms its
        // times. It is split into numbers because the cells are named without leading zeros: month
        // "03" and day "08" become 3 and 8, giving the cell "3_8".
        const std::string today = Nodo::OruUtilManager::GetTimeStringByTsSecond(
            Nodo::OruUtilManager::GetTimeStampSecond(), "%Y-%m-%d");
        std::sscanf(today.c_str(), "%d-%d-%d", &year, &month, &day);
    }
    void TearDown() override {
        // The client side is reset while the server still runs, and the server goes after it. The
        // plan id is global, so it is cleared here too: a run that stops midway would otherwise
        // leave it to the next test.
        bed.ResetHttp();
        server.reset();
        GlobalValue::PlanId.clear();
    }
    std::string Cell() const {
        return std::string(kCalendar) + "/Content/Calendar/Days/" + std::to_string(month) + "_" +
               std::to_string(day);
    }
    // Looks the list up again on each call, because the menu scene is left and loaded again during
    // the test. It gives null while there is no list, which lets callers poll it.
    GameObject* Row(int index) const {
        GameObject* list = GameObject::FindByPath(std::string(kTable) + "List");
        return list ? list->GetComponent<engine::LoopListView>()->RowObject(index) : nullptr;
    }
    // An absent row reads as empty text, so this can be polled before the table is built.
    std::string State(int index) const {
        GameObject* row = Row(index);
        return row ? row->Find("passorNotText")->GetComponent<engine::Text>()->text() : "";
    }

    AccountTestBed bed{h()};
    // Members are destroyed in reverse order, so the folder outlives the server whose database
    // file lies in it.
    server::test::TempDir dir;
    std::unique_ptr<server::test::TestServer> server;
    std::int64_t studentId = 0;
    int year = 0, month = 0, day = 0;
};

TEST_F(HomeworkFlow, AHomeworkLevelIsPlayedFromTheCalendarAndItsRecordGoesToThePlan) {
    // The teacher assigns today's homework with the server's admin command.
    char key[16];
    // The command gets the padded form, "03-08" for month 3 and day 8, unlike the cell names. Ten
    // characters and the closing null fit in the buffer.
    std::snprintf(key, sizeof key, "%04d-%02d-%02d", year, month, day);
    std::istringstream in;
    std::ostringstream out, err;
    server::AdminCommand admin(server->settings(), server->storage(), in, out, err);
    ASSERT_EQ(admin.Run({"assign-homework", "minsu", key, "38", "1"}), 0) << err.str();
    long long plan = 0;
    // The command prints the new plan's id after the word "plan"; it is the key by which the
    // records are looked up later.
    ASSERT_EQ(std::sscanf(out.str().c_str(), "plan %lld", &plan), 1) << out.str();
    WalkToMenu(true, true);

    // The child logs in on the account bar.
    const std::string bar = "/Canvas/MainUI/AccountBar/";
    ASSERT_TRUE(Until([&] { return Shown(bar + "BtnLogin"); }));
    TapPath(bar + "BtnLogin");
    const std::string panel = "/Canvas/UI/Overlay/LoginPanel/Content/";
    ASSERT_TRUE(Until([&] { return Shown(panel + "InputName"); }));
    TapPath(panel + "InputName");
    h().TypeText("minsu");
    TapPath(panel + "InputPassword");
    h().TypeText("pw");
    TapPath(panel + "BtnLogin");
    const std::string homework = bar + "BtnHomework";
    ASSERT_TRUE(Until([&] { return Shown(homework); }, 20)) << "logged in";
    TapPath(homework);
    ASSERT_TRUE(Until([&] { return Shown(Cell() + "/Image"); }, 20));
    // Compared with the app's own summary text rather than a literal. After the play the same cell
    // has to show the ok text in place of this one.
    EXPECT_EQ(TextAt(Cell() + "/Image/Text"), DataManager::instance().GetSummaryData(0).ready);
    TapPath(Cell());
    ASSERT_TRUE(Until([&] { return Row(0) != nullptr; }));
    EXPECT_EQ(State(0), "Ready");
    // The row is found by its index and not by a path, so its button is tapped by position: the
    // mean of two opposite corners. Corners (100, 200) and (180, 240) give (140, 220).
    const auto corners = Row(0)->Find("BtnStart")->rectTransform()->GetWorldCorners();
    h().TapAt((corners[0] + corners[2]) / 2);

    ASSERT_TRUE(UntilScene(AppScenes::kPlay, 20));
    // The assigned subject 38 and stage 1 arrive as the plus and minus course and level index 0:
    // stages count from 1, indexes from 0.
    EXPECT_EQ(GameController::instance().curCourseType, CourseType::PlusSub);
    EXPECT_EQ(GameController::instance().curLevelIndex, 0);
    // Storage is asked directly, so the wait ends only when the record has reached the server, not
    // when the level looks finished on screen.
    ASSERT_TRUE(Until([&] { return !server->storage().PlanRecords(plan).empty(); }, 400))
        << "the scripted child finishes the level and its record goes to the plan";
    const auto records = server->storage().PlanRecords(plan);
    // Exactly one record: a play sent twice would fail here.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].subjectId, 38);
    EXPECT_EQ(records[0].stageNum, 1);
    EXPECT_TRUE(GlobalValue::PlanId.empty()) << "the next level is not this homework";

    // Back goes straight to the menu, whose bar opens the calendar on the same day again.
    h().PressBack();
    ASSERT_TRUE(UntilScene(AppScenes::kMainMenu, 20));
    ASSERT_TRUE(Until([&] { return Row(0) != nullptr && State(0) == "OK"; }, 20)) << State(0);
    EXPECT_EQ(TextAt(Cell() + "/Image/Text"), DataManager::instance().GetSummaryData(0).ok);

    // The play is in the report calendar on its day, with the figures of its record.
    TapPath(std::string(kTable) + "BtnBack");
    // The table lies over the calendar, so the two are closed one at a time, each close awaited
    // before the next tap.
    ASSERT_TRUE(Until([&] { return Shown(kCalendar); }));
    TapPath(std::string(kCalendar) + "/Content/BtnBack");
    ASSERT_TRUE(Until([&] { return !Shown(kCalendar); }));
    EXPECT_FALSE(GameInfoSet::isEnterFromHomework);
    TapPath(bar + "BtnReport");
    const std::string reportCell = "/Canvas/UI/Overlay/ReportPanel/Content/Calendar/Days/" +
                                   std::to_string(month) + "_" + std::to_string(day);
    ASSERT_TRUE(Until([&] { return Shown(reportCell + "/Image"); }, 20));
    TapPath(reportCell);
    const std::string list = "/Canvas/UI/Overlay/TableUI/Content/List";
    ASSERT_TRUE(Until([&] { return Shown(list + "/Content/ItemPrefab1"); }, 20));
    GameObject* row =
        GameObject::FindByPath(list)->GetComponent<engine::LoopListView>()->RowObject(0);
    ASSERT_NE(row, nullptr);
    auto label = [row](const char* name) {
        return row->Find(name)->GetComponent<engine::Text>()->text();
    };
    // The expected figures are taken from the record as the server stored it, so the labels are
    // checked against the whole trip to the server and back.
    const auto summary = nlohmann::json::parse(records[0].content)["Result"];
    EXPECT_EQ(label("modeText"), "Plus Subtract");
    EXPECT_EQ(label("levelText"), "1");
    EXPECT_EQ(label("achievementRateText"), summary["Achievement Rate"].get<std::string>());
    EXPECT_EQ(label("passorNotText"),
              summary["PassOrNot"].get<std::string>() == "0" ? "No" : "Yes");
    EXPECT_EQ(label("startTimeText"), Nodo::OruUtilManager::GetTimeStringByTsSecond(
                                          records[0].startTime, "%Y.%m.%d\n%H:%M:%S"));
}

}  // namespace
}  // namespace cardmath
