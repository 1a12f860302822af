#include "AccountBarFixture.h"
#include "LoopbackServer.h"
#include "ServiceFixture.h"
#include "Storage.h"
#include "account/AccountPanels.h"
#include "account/OruUtilManager.h"
#include "account/PimMainUI.h"
#include "account/ReportPanel.h"
#include "account/TipLine.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/LogCapture.h"
#include "engine/LoopListView.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "framework/ZebEngine.h"
#include "framework/ZebUIManager.h"
#include "shell/GameInfoSet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace cardmath::account::test {
namespace {

TEST_F(AccountBarTest, AStoredAccountLogsInSilentlyBehindTheLoadingTip) {
    ShowBar();
    EXPECT_EQ(BarTip(), texts().loading);
    EXPECT_TRUE(PimMainUI::Instance()->tipLine()->masked());
    // The loading tip over the mask does not hide itself while the request runs.
    ASSERT_TRUE(bed.RunUntil([&] { return GameInfoSet::isLoginSuccess; }));
    bed.harness().Frames(2);
    EXPECT_TRUE(LoggedInButtons());
    EXPECT_EQ(BarTip(), "");
    EXPECT_FALSE(PimMainUI::Instance()->tipLine()->masked());
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(AccountBarTest, AWrongStoredPasswordShowsTheErrorAndOpensTheLoginPanel) {
    data.SetPassword("wrong");
    ShowBar();
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(kPanel); }));
    bed.harness().Frames(1);
    EXPECT_EQ(BarTip(), texts().account_error);
    EXPECT_TRUE(LoggedOutButtons());
    EXPECT_FALSE(PimMainUI::Instance()->tipLine()->masked());
    // The panel offers the stored name; the error tip goes after 3 seconds.
    EXPECT_EQ(GameObject::FindByPath(std::string(kPanel) + "/Content/InputName")
                  ->GetComponent<engine::InputField>()
                  ->text(),
              kName);
    bed.harness().RunFor(3.2);
    EXPECT_EQ(BarTip(), "");
}

// No stored password: nothing is sent; the child logs in on the panel by taps and typing.
TEST_F(AccountBarTest, TheChildLogsInOnThePanel) {
    data.SetPassword("");
    const std::string anotherName = "지우";
    server->AddStudent(anotherName, "별빛 123");
    ShowBar();
    bed.harness().Frames(3);
    EXPECT_EQ(log.Count("IWWWPostRequest: "), 0);
    EXPECT_TRUE(LoggedOutButtons());

    ASSERT_TRUE(Tap(std::string(kBar) + "/BtnLogin"));
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(kPanel); }));
    bed.harness().Frames(1);
    auto* name = GameObject::FindByPath(std::string(kPanel) + "/Content/InputName")
                     ->GetComponent<engine::InputField>();
    auto* label = GameObject::FindByPath(std::string(kPanel) + "/Content/BtnLogin/Text")
                      ->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), texts().login);

    // An empty password: the error tip, nothing stored or sent.
    name->set_text("");
    TypeInto("InputName", anotherName);
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Content/BtnLogin"));
    EXPECT_EQ(PanelTip(), texts().account_error);
    EXPECT_EQ(data.GetUserName(), kName);
    EXPECT_EQ(log.Count("IWWWPostRequest: "), 0);

    TypeInto("InputPassword", "별빛 123");
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Content/BtnLogin"));
    ASSERT_TRUE(bed.RunUntil([&] { return GameInfoSet::isLoginSuccess; }));
    bed.harness().Frames(2);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(LoggedInButtons());
    EXPECT_EQ(data.GetUserName(), anotherName);
}

// While the login is under way the panel shows the loading tip over its mask, however long
// it takes; the answer takes both away.
TEST_F(AccountBarTest, ThePanelShowsTheLoadingTipWhileTheLoginRuns) {
    StopServer();
    // The reply waits for the test, not for the clock: frames on a loaded machine may take
    // longer than any fixed delay.
    std::atomic<bool> answer{false};
    LoopbackServer slow([&answer](const std::string&) {
        for (int i = 0; i < 1000 && !answer; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return LoopbackServer::Reply(R"({"status":"FAIL","result":"no such account"})");
    });
    bed.ServeAt(slow.port());
    OpenLoginPanel();
    TypeInto("InputPassword", "pw");
    ASSERT_TRUE(Tap(std::string(kPanel) + "/Content/BtnLogin"));
    GameObject* mask = GameObject::FindByPath(std::string(kPanel) + "/Content/ImageMask");
    EXPECT_EQ(PanelTip(), texts().loading);
    EXPECT_TRUE(mask->activeSelf());
    bed.harness().RunFor(3.5);
    EXPECT_EQ(PanelTip(), texts().loading) << "a loading tip over the mask does not hide itself";
    answer = true;
    ASSERT_TRUE(bed.RunUntil([&] { return PanelTip() != texts().loading; }));
    EXPECT_FALSE(mask->activeSelf());
}

// Refusals and a dead server show their message on the panel and leave it usable.
TEST_F(AccountBarTest, RefusedLoginsShowTheirMessageOnThePanel) {
    OpenLoginPanel();
    EXPECT_EQ(TryPassword("wrong"), texts().account_error);
    EXPECT_FALSE(GameObject::FindByPath(std::string(kPanel) + "/Content/ImageMask")->activeSelf());
    StopServer();
    EXPECT_EQ(TryPassword(kPassword), texts().network_error);
    EXPECT_TRUE(Shown(kPanel));
    ExpectPanelUsable();
}

class ThrottledBarTest : public AccountBarTest {
protected:
    server::Settings Tune(server::Settings settings) override {
        settings.loginFailureLimit = 1;
        return settings;
    }
};

// The throttle's refusal ("429") shows the server's own text on the panel, which stays usable.
TEST_F(ThrottledBarTest, TheThrottlesRefusalShowsTheServersTextOnThePanel) {
    OpenLoginPanel();
    EXPECT_EQ(TryPassword("wrong"), texts().account_error);
    EXPECT_EQ(TryPassword("wrong").rfind("Too many failed logins", 0), 0u)
        << "the throttle's own text";
    ExpectPanelUsable();
}

// Logout asks first: cancel changes nothing, OK clears the stored account but the name.
TEST_F(AccountBarTest, LogoutAsksFirst) {
    ShowBar();
    ASSERT_TRUE(bed.RunUntil([&] { return GameInfoSet::isLoginSuccess; }));
    bed.harness().Frames(2);
    const std::string dialog = "/Canvas/UI/Overlay/AlertDialog";

    ASSERT_TRUE(Tap(std::string(kBar) + "/BtnLoginout"));
    bed.harness().Frames(1);
    ASSERT_TRUE(Shown(dialog));
    EXPECT_EQ(GameObject::FindByPath(dialog + "/Box/TextTip")->GetComponent<engine::Text>()->text(),
              texts().logout_tip);
    ASSERT_TRUE(Tap(dialog + "/Box/BtnCancel"));
    bed.harness().Frames(1);
    EXPECT_FALSE(Shown(dialog));
    EXPECT_TRUE(LoggedInButtons());
    EXPECT_TRUE(data.HasStoredAccount());

    ASSERT_TRUE(Tap(std::string(kBar) + "/BtnLoginout"));
    bed.harness().Frames(1);
    ASSERT_TRUE(Tap(dialog + "/Box/BtnOK"));
    bed.harness().Frames(1);
    EXPECT_FALSE(Shown(dialog));
    EXPECT_TRUE(LoggedOutButtons());
    EXPECT_FALSE(data.HasStoredAccount());
    EXPECT_EQ(data.GetToken(), "");
    EXPECT_EQ(data.GetUserName(), kName);
}

// The report calendar: the month's records from the server marked on their local days, a
// touched day's records in the table.
class ReportCalendarTest : public AccountBarTest {
protected:
    // The server keys its days in a zone far from the device's.
    server::Settings Tune(server::Settings settings) override {
        settings.timeZone = "Pacific/Kiritimati";
        return settings;
    }
    void AddRecord(std::int64_t start, int subject, const std::string& content) {
        server::PlayRecord record;
        record.studentId = studentId;
        record.subjectId = subject;
        record.stageNum = 3;
        record.startTime = start;
        record.endTime = start + 61;
        record.content = content;
        server->storage().AddPlayRecord(record);
    }
};

TEST_F(ReportCalendarTest, TheMonthsPlayIsMarkedOnItsDaysAndADayOpensItsTable) {
    const std::string today = Nodo::OruUtilManager::GetTimeStringByTsSecond(
        Nodo::OruUtilManager::GetTimeStampSecond(), "%Y-%m");
    const int year = std::stoi(today.substr(0, 4));
    const int month = std::stoi(today.substr(5, 2));
    const auto at = [&](int day, int hour, int minute) {
        return std::stoll(
            Nodo::OruUtilManager::GetTsByDate10(year, month, day, hour, minute, 0, 0));
    };
    // Late on the 1st, local time: the server's zone puts it on the 2nd.
    AddRecord(at(1, 23, 30), 38,
              R"({"Items":[],"Result":{"Achievement Rate":"50%","Start Time":")" +
                  std::to_string(at(1, 23, 30)) + R"(","Learning Time":"3661","PassOrNot":"1"}})");
    AddRecord(at(1, 23, 40), 41, R"({"Result":{"PassOrNot":"1"}})");  // not a course's
    // An old record with its summary at the top.
    AddRecord(at(3, 9, 0), 37,
              R"({"Achievement Rate":"100%","Learning Time":"59s","PassOrNot":"0"})");
    ASSERT_TRUE(Login()->success);
    ShowBar();
    ASSERT_TRUE(Tap(std::string(kBar) + "/BtnReport"));
    const std::string calendar = "/Canvas/UI/Overlay/ReportPanel/Content/Calendar/Days/";
    const std::string m = std::to_string(month) + "_";
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(calendar + m + "1/Image"); }));
    EXPECT_EQ(TextAt(calendar + m + "1/Image/Text"), texts().view);
    EXPECT_FALSE(Shown(calendar + m + "2/Image")) << "the device's day, not the server's";
    EXPECT_TRUE(Shown(calendar + m + "3/Image"));

    ASSERT_TRUE(Tap(calendar + m + "1"));
    const std::string table = "/Canvas/UI/Overlay/TableUI/Content/";
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(table + "List/Content/ItemPrefab1"); }));
    bed.harness().Frames(1);
    auto* list = GameObject::FindByPath(table + "List")->GetComponent<engine::LoopListView>();
    ASSERT_EQ(list->count(), 1) << "only the courses' records";
    GameObject* row = list->RowObject(0);
    ASSERT_NE(row, nullptr);
    auto label = [&](const char* name) {
        return row->Find(name)->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(label("modeText"), "Plus Subtract");
    EXPECT_EQ(label("levelText"), "3");
    EXPECT_EQ(label("achievementRateText"), "50%");
    EXPECT_EQ(label("passorNotText"), "Yes");
    EXPECT_EQ(label("learningTimeText"), "1h 1m 1s");
    EXPECT_EQ(label("startTimeText").substr(label("startTimeText").find('\n') + 1), "23:30:00");
    char title[16];
    std::snprintf(title, sizeof title, "%04d/%02d/%02d", year, month, 1);
    EXPECT_EQ(TextAt(table + "Title"), title);

    ASSERT_TRUE(Tap(table + "BtnBack"));
    bed.harness().Frames(2);
    ASSERT_TRUE(Tap(calendar + m + "3"));
    ASSERT_TRUE(bed.RunUntil([&] { return Shown(table + "List/Content/ItemPrefab1"); }));
    row =
        GameObject::FindByPath(table + "List")->GetComponent<engine::LoopListView>()->RowObject(0);
    EXPECT_EQ(label("modeText"), "Count Num");
    EXPECT_EQ(label("achievementRateText"), "100%");
    EXPECT_EQ(label("passorNotText"), "No");
    EXPECT_EQ(label("learningTimeText"), "59s");
    ASSERT_TRUE(Tap(table + "BtnBack"));
    bed.harness().Frames(2);

    // The next month has nothing: its marks are hidden, the report data stays.
    ASSERT_TRUE(Tap("/Canvas/UI/Overlay/ReportPanel/Content/Calendar/BtnNext"));
    const int next = month % 12 + 1;
    bed.RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(Shown(calendar + std::to_string(next) + "_1/Image"));
    EXPECT_FALSE(ReportPanel::Instance()->jsonReport.empty());
    ASSERT_TRUE(Tap("/Canvas/UI/Overlay/ReportPanel/Content/BtnBack"));
    bed.harness().Frames(2);
    EXPECT_FALSE(Shown("/Canvas/UI/Overlay/ReportPanel"));
}

}  // namespace
}  // namespace cardmath::account::test
