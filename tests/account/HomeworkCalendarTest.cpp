#include "AccountBarFixture.h"
#include "LoopbackServer.h"
#include "Storage.h"
#include "account/OruUtilManager.h"
#include "account/PimTableHomeworkUI.h"
#include "account/ReportPanelHomeWork.h"
#include "engine/Image.h"
#include "engine/LoopListView.h"
#include "shell/GlobalValue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace cardmath::account::test {
namespace {

using nlohmann::json;

constexpr const char* kCalendar = "/Canvas/UI/Overlay/ReportPanelHomework";
constexpr const char* kTable = "/Canvas/UI/Overlay/TableUIHomework/Content/";

// The homework calendar on the account bar: plans a teacher assigned on the real server,
// their days marked by state, a day's plans in a table with start and report buttons.
class HomeworkCalendarTest : public AccountBarTest {
protected:
    void SetUp() override {
        AccountBarTest::SetUp();
        GlobalValue::PlanId.clear();
        ListItemReportHomework::playLevel = [this](std::int32_t subject, std::int32_t index) {
            started.push_back({subject, index});
            return subject != 41;
        };
        const std::string today = Nodo::OruUtilManager::GetTimeStringByTsSecond(
            Nodo::OruUtilManager::GetTimeStampSecond(), "%Y-%m");
        year = std::stoi(today.substr(0, 4));
        month = std::stoi(today.substr(5, 2));
    }
    void TearDown() override {
        ListItemReportHomework::playLevel = nullptr;
        GlobalValue::PlanId.clear();
        GameInfoSet::isEnterFromHomework = false;
        AccountBarTest::TearDown();
    }
    std::string Day(int day) const {
        char key[16];
        std::snprintf(key, sizeof key, "%04d-%02d-%02d", year, month, day);
        return key;
    }
    std::int64_t Assign(int day, int subject, int stage) {
        return server->storage().AssignHomework(studentId, Day(day), subject, stage, 0);
    }
    void Attempt(std::int64_t plan, int subject, int stage, bool passed) {
        const std::int64_t start = Nodo::OruUtilManager::GetTimeStampSecond() - 600;
        server::PlayRecord record;
        record.studentId = studentId;
        record.planId = plan;
        record.subjectId = subject;
        record.stageNum = stage;
        record.startTime = start;
        record.endTime = start + 75;
        record.content = std::string(R"({"Items":[],"Result":{"Achievement Rate":")") +
                         (passed ? "90%" : "20%") + R"(","Learning Time":"75","PassOrNot":")" +
                         (passed ? "1" : "0") + R"("}})";
        server->storage().AddHomeworkRecord(record, passed);
    }
    std::string Cell(int day) const {
        return std::string(kCalendar) + "/Content/Calendar/Days/" + std::to_string(month) + "_" +
               std::to_string(day);
    }
    void OpenCalendar() {
        ASSERT_TRUE(Login()->success);
        ShowBar();
        ASSERT_TRUE(Tap(std::string(kBar) + "/BtnHomework"));
    }
    engine::LoopListView* List() {
        GameObject* list = GameObject::FindByPath(std::string(kTable) + "List");
        return list ? list->GetComponent<engine::LoopListView>() : nullptr;
    }
    // Rows share their name: a row's button is tapped where it is on screen.
    bool TapObject(GameObject* object) {
        if (!object || !object->activeInHierarchy())
            return false;
        const auto corners = object->rectTransform()->GetWorldCorners();
        bed.harness().TapAt((corners[0] + corners[2]) / 2);
        return true;
    }
    std::string Label(GameObject* row, const char* name) {
        return row->Find(name)->GetComponent<engine::Text>()->text();
    }
    int Sent(const std::string& endpoint) {
        return log.Count("IWWWPostRequest: " + bed.host() + endpoint);
    }
    // As when the child comes back to the menu from a homework level of that day.
    void BackFromHomeworkOf(int day) {
        GameInfoSet::isEnterFromHomework = true;
        GameInfoSet::currentDateTime() = std::chrono::system_clock::time_point(std::chrono::seconds(
            std::stoll(Nodo::OruUtilManager::GetTsByDate10(year, month, day, 0, 0, 0, 0))));
    }
    // Logged in on the real server, which is then replaced by a stand-in answering the
    // homework list with `list` (and a login with a new token).
    std::unique_ptr<LoopbackServer> StandIn(const std::string& list) {
        EXPECT_TRUE(Login()->success);
        StopServer();
        auto standIn = std::make_unique<LoopbackServer>([list](const std::string& request) {
            if (request.find("/api/login ") != std::string::npos)
                return LoopbackServer::Reply(
                    R"({"status":"SUCCESS","result":{"user":{"id":7},"token":"t2"}})");
            return LoopbackServer::Reply(list);
        });
        bed.ServeAt(standIn->port());
        return standIn;
    }

    int year = 0, month = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> started;
};

TEST_F(HomeworkCalendarTest, DaysAreMarkedByTheStateOfTheirPlans) {
    Assign(1, 38, 5);
    Assign(1, 39, 2);  // ready
    const auto done = Assign(2, 38, 5);
    Assign(2, 37, 1);  // learning
    const auto doneToo = Assign(3, 40, 4);
    const auto tried = Assign(4, 37, 2);  // an attempt that failed: learning
    Attempt(done, 38, 5, true);
    Attempt(doneToo, 40, 4, true);
    Attempt(tried, 37, 2, false);
    OpenCalendar();
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(Cell(1) + "/Image"); }));
    const struct {
        int day;
        std::string text;
        engine::Color color;
    } cases[] = {{1, texts().ready, ReportPanelHomeWork::colorReady},
                 {2, texts().leaning, ReportPanelHomeWork::colorLeaning},
                 {3, texts().ok, ReportPanelHomeWork::colorOK},
                 {4, texts().leaning, ReportPanelHomeWork::colorLeaning}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_TRUE(Shown(Cell(c.day) + "/Image"));
        EXPECT_EQ(TextAt(Cell(c.day) + "/Image/Text"), c.text);
        EXPECT_EQ(
            GameObject::FindByPath(Cell(c.day) + "/Image")->GetComponent<engine::Image>()->color(),
            c.color);
    }
    EXPECT_FALSE(Shown(Cell(5) + "/Image"));
    // A day without homework opens nothing.
    ASSERT_TRUE(Tap(Cell(5)));
    bed.harness().Frames(3);
    EXPECT_FALSE(Shown("/Canvas/UI/Overlay/TableUIHomework"));
}

TEST_F(HomeworkCalendarTest, ADaysTableStartsItsLevelsAndShowsTheirAttempts) {
    const auto done = Assign(2, 38, 5);
    const auto ready = Assign(2, 39, 7);
    Assign(2, 41, 1);  // a course the app does not have
    Attempt(done, 38, 5, false);
    Attempt(done, 38, 5, true);
    OpenCalendar();
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(Cell(2) + "/Image"); }));
    ASSERT_TRUE(Tap(Cell(2)));
    ASSERT_TRUE(
        bed.RunUntil([&] { return Shown(std::string(kTable) + "List/Content/ItemPrefab1"); }));
    bed.harness().Frames(1);
    char title[16];
    std::snprintf(title, sizeof title, "%04d/%02d/%02d", year, month, 2);
    EXPECT_EQ(TextAt(std::string(kTable) + "Title"), title);
    ASSERT_EQ(List()->count(), 3);
    GameObject* first = List()->RowObject(0);
    GameObject* second = List()->RowObject(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Label(first, "modeText"), "Plus Subtract");
    EXPECT_EQ(Label(first, "levelText"), "5");
    EXPECT_EQ(Label(first, "passorNotText"), "OK");
    EXPECT_EQ(Label(second, "modeText"), "Multiply Division");
    EXPECT_EQ(Label(second, "passorNotText"), "Ready");
    // Played: start and report side by side; not played: the start button alone, centred
    // where the pair is.
    EXPECT_TRUE(first->Find("BtnReport")->activeSelf());
    EXPECT_FALSE(second->Find("BtnReport")->activeSelf());
    const float alone = second->Find("BtnStart")->rectTransform()->anchoredPosition().x;
    const float left = first->Find("BtnStart")->rectTransform()->anchoredPosition().x;
    const float right = first->Find("BtnReport")->rectTransform()->anchoredPosition().x;
    EXPECT_LT(left, alone);
    EXPECT_GT(right, alone);

    // The attempts of the done plan, in the play table, titled with the day.
    ASSERT_TRUE(TapObject(first->Find("BtnReport")));
    const std::string report = "/Canvas/UI/Overlay/PimTableUI/Content/";
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(report + "List/Content/ItemPrefab1"); }));
    bed.harness().Frames(1);
    auto* attempts = GameObject::FindByPath(report + "List")->GetComponent<engine::LoopListView>();
    ASSERT_EQ(attempts->count(), 2);
    EXPECT_EQ(Label(attempts->RowObject(0), "passorNotText"), "No");
    EXPECT_EQ(Label(attempts->RowObject(1), "passorNotText"), "Yes");
    EXPECT_EQ(Label(attempts->RowObject(1), "achievementRateText"), "90%");
    EXPECT_EQ(TextAt(report + "Title"), title);
    EXPECT_FALSE(Shown(kCalendar));
    EXPECT_FALSE(Shown("/Canvas/UI/Overlay/TableUIHomework")) << "one table at a time";
    ASSERT_TRUE(Tap(report + "BtnBack"));
    bed.harness().Frames(2);
    EXPECT_FALSE(Shown("/Canvas/UI/Overlay/PimTableUI"));
    EXPECT_TRUE(Shown("/Canvas/UI/Overlay/TableUIHomework")) << "back on the day's homework";

    // An unknown course is not started as this homework.
    ASSERT_TRUE(TapObject(List()->RowObject(2)->Find("BtnStart")));
    EXPECT_TRUE(GlobalValue::PlanId.empty());
    EXPECT_FALSE(GameInfoSet::isEnterFromHomework);

    ASSERT_TRUE(TapObject(second->Find("BtnStart")));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started.back(), std::make_pair(39, 6));
    EXPECT_EQ(GlobalValue::PlanId, std::to_string(ready));
    EXPECT_TRUE(GameInfoSet::isEnterFromHomework);

    // Closing the calendar ends the homework.
    ASSERT_TRUE(Tap(std::string(kTable) + "BtnBack"));
    bed.harness().Frames(2);
    EXPECT_TRUE(Shown(kCalendar));
    ASSERT_TRUE(Tap(std::string(kCalendar) + "/Content/BtnBack"));
    bed.harness().Frames(2);
    EXPECT_FALSE(Shown(kCalendar));
    EXPECT_TRUE(GlobalValue::PlanId.empty());
    EXPECT_FALSE(GameInfoSet::isEnterFromHomework);
}

// A service that is not ours may send date keys that are no dates: each is logged and
// skipped, and the real days of the month are still marked.
TEST_F(HomeworkCalendarTest, KeysThatAreNoDatesAreLoggedAndSkipped) {
    const std::string plan = R"([{"status":"NOSTART","subject_id":38,"stage_num":1,"plan_id":3,)"
                             R"("detail":[]}])";
    const std::string nextYear = std::to_string(year + 1) + Day(5).substr(4);
    auto standIn = StandIn(R"({"status":"SUCCESS","result":{)"
                           R"(")" +
                           Day(3) + R"(":)" + plan +
                           R"(,)"
                           R"(")" +
                           Day(0).substr(0, 7) + R"(":)" + plan +
                           R"(,)"
                           R"(")" +
                           Day(1) + R"(x":)" + plan +
                           R"(,)"
                           R"(")" +
                           std::to_string(year) + R"(-13-01":)" + plan +
                           R"(,)"
                           R"("someday":)" +
                           plan +
                           R"(,)"
                           R"(")" +
                           nextYear + R"(":)" + plan + R"(}})");
    ShowBar();
    ASSERT_TRUE(Tap(std::string(kBar) + "/BtnHomework"));
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(Cell(3) + "/Image"); })) << log.Text();
    EXPECT_EQ(TextAt(Cell(3) + "/Image/Text"), texts().ready);
    EXPECT_EQ(log.Count("homework date error"), 4) << log.Text();
    EXPECT_FALSE(Shown(Cell(1) + "/Image"));
    EXPECT_FALSE(Shown(Cell(5) + "/Image")) << "the 5th of next year is not this month's";
}

class HomeworkTokenTest : public HomeworkCalendarTest {
protected:
    // The server's clock is moved past the token's life; the app's signatures keep theirs.
    server::Settings Tune(server::Settings settings) override {
        settings.timestampWindowSeconds = 30LL * 86400;
        return settings;
    }
};

// Back from a homework level with an expired token: one silent login, the month once more,
// its marks; the day's table is not reopened after the login.
TEST_F(HomeworkTokenTest, AnExpiredTokenGetsOneSilentLoginAndTheMonthOnceMore) {
    Assign(2, 38, 5);
    ASSERT_TRUE(Login()->success);
    const std::string oldToken = data.GetToken();
    server->Advance(server->settings().tokenLifetimeSeconds + 60);
    BackFromHomeworkOf(2);
    log.Clear();
    ShowBar();
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(kCalendar); })) << "the bar reopens the calendar";
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(Cell(2) + "/Image"); })) << log.Text();
    bed.RunUntil([] { return false; }, 0.3);
    EXPECT_EQ(TextAt(Cell(2) + "/Image/Text"), texts().ready);
    EXPECT_NE(data.GetToken(), oldToken);
    EXPECT_EQ(Sent(GlobalValue::login), 1) << log.Text();
    EXPECT_EQ(Sent(GlobalValue::homework_list), 2) << log.Text();
    EXPECT_FALSE(ReportPanelHomeWork::Instance()->tipLine()->visible());
    EXPECT_FALSE(Shown("/Canvas/UI/Overlay/TableUIHomework"));
}

// A token refused again right after the silent login: no second login, the error tip for 3
// seconds, and the calendar can ask again by changing the month.
TEST_F(HomeworkCalendarTest, ATokenRefusedAgainAfterTheLoginStopsWithTheErrorTip) {
    auto standIn = StandIn(R"({"status":"FAIL","result":"Token Unsettle"})");
    log.Clear();
    ShowBar();
    ASSERT_TRUE(Tap(std::string(kBar) + "/BtnHomework"));
    const std::string tipText = std::string(kCalendar) + "/Mask/TipBox/TextTip";
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(tipText) && TextAt(tipText) == texts().error; }))
        << log.Text();
    TipLine* tip = ReportPanelHomeWork::Instance()->tipLine();
    const auto requests = standIn->requests();
    ASSERT_EQ(requests.size(), 3u) << log.Text();
    EXPECT_NE(requests[0].find("/v1/homework/list?"), std::string::npos) << requests[0];
    EXPECT_NE(requests[1].find("/api/login "), std::string::npos) << requests[1];
    EXPECT_NE(requests[2].find("/v1/homework/list?"), std::string::npos) << requests[2];
    bed.harness().RunFor(3.2);
    EXPECT_FALSE(tip->visible());
    EXPECT_FALSE(Shown(std::string(kCalendar) + "/Mask"));
    ASSERT_TRUE(Tap(std::string(kCalendar) + "/Content/Calendar/BtnNext"));
    ASSERT_TRUE(bed.RunUntil([&] { return standIn->requests().size() >= 4; }));
}

}  // namespace
}  // namespace cardmath::account::test
