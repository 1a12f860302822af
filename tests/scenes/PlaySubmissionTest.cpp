/*
 * Plays course levels with a scripted child and checks which play records end up in the storage of
 * a server that the test starts itself. A test logs in when it needs an account, opens a level and
 * steps the scene until the session reaches the wanted state. It then runs the bed in real time,
 * because transfers do not progress on the scene's own clock, and reads the server's storage
 * directly. Login state, settings and the homework plan are process-wide, so they must be set
 * before the level is opened.
 */
#include "PlaySceneFixture.h"

#include "AccountTestBed.h"
#include "Storage.h"
#include "account/DataManager.h"
#include "account/TipLine.h"
#include "content/MyLevelDataMgr.h"
#include "content/UserLevelInfo.h"
#include "courses/BackBtnAction.h"
#include "courses/CoursePlusSubController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "scenes/ScriptedChild.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"
#include "support/TestServer.h"

#include <nlohmann/json.hpp>

namespace cardmath {
namespace {

using Autoplay = PlayScene::Autoplay;
using account::test::AccountTestBed;

// A level played by the scripted child on the real play scene, its record sent to the real
// server on loopback.
class PlaySubmission : public PlaySceneFixture {
protected:
    // The server comes before ServeAt because its port is known only once it runs. The name and
    // password are only filled in here; a test that does not call LogIn stays logged out.
    void SetUp() override {
        // The bed resets the shared state: the scene's settings go back on.
        GameInfoSet::isJiaoZhun = true;
        GameInfoSet::isShuPing = true;
        UserLevelInfo::instance().InitializeData();
        server = std::make_unique<server::test::TestServer>("sqlite:" + dir.path() + "/s.db");
        bed.ServeAt(server->port());
        studentId = server->AddStudent("minsu", "pw");
        data.SetUserName("minsu");
        data.SetPassword("pw");
        // The menu's subject number for plus/minus, kept across scenes.
        engine::GameObject::Create("MyLevelDataMgr")->AddComponent<MyLevelDataMgr>()->playMode = 38;
    }
    // The quit request and the plan id outlive a test, so they are cleared for the next one. The
    // HTTP side is reset before the server it talks to. Resetting an already empty server pointer
    // does nothing, so a test may stop the server itself.
    void TearDown() override {
        engine::Application::ClearQuitRequest();
        bed.ResetHttp();
        server.reset();
        GlobalValue::PlanId.clear();
    }

    // Both callbacks end the wait, so a refused login fails at the isLoginSuccess check and not by
    // running out of time.
    void LogIn() {
        bool done = false;
        data.Login(nullptr, engine::Bind(owner, [&](const std::string&) { done = true; }),
                   engine::Bind(owner, [&] { done = true; }), nullptr);
        ASSERT_TRUE(bed.RunUntil([&] { return done; }));
        ASSERT_TRUE(GameInfoSet::isLoginSuccess);
    }
    void PlayAndExpectNothingSent() {
        Open(CourseType::PlusSub, 1, Autoplay::Right);
        ASSERT_TRUE(Until([&] { return Ended(); }, 240));
        EXPECT_EQ(Tip(), "");
        // Gives an unwanted transfer real time to arrive before the storage is read. The waiting
        // count then shows that the record was not merely queued.
        Settle(0.5);
        EXPECT_TRUE(Stored().empty());
        EXPECT_EQ(data.waitingRecords(), 0);
    }
    CoursePlusSubController* Course() const { return CoursePlusSubController::Instance(); }
    // False while no course exists yet, so it can be polled from the first frame.
    bool Ended() const { return Course() && Course()->session.isLevelCompleted; }
    // Reads the database without going through HTTP. It needs the running server, so it must not
    // be called after server.reset().
    std::vector<server::PlayRecord> Stored() {
        return server->storage().PlayRecords(studentId, 0, 99999999999LL, 100);
    }
    // Frames with real time between them, so that the transfers progress.
    void Settle(double realSeconds) {
        // The condition never holds, so this runs for the whole given time.
        bed.RunUntil([] { return false; }, realSeconds);
    }
    // A missing tip line and a hidden one both give an empty string, so "" means that no tip is
    // showing.
    std::string Tip() const {
        TipLine* tip = scene().tipLine.get();
        return tip && tip->visible() ? tip->textTip->text() : std::string();
    }

    AccountTestBed bed{h()};
    // Declared before the server so that it is destroyed after it: the database file lies in this
    // directory.
    server::test::TempDir dir;
    std::unique_ptr<server::test::TestServer> server;
    std::int64_t studentId = 0;
    engine::LifeAnchor owner;
    DataManager& data = DataManager::instance();
};

TEST_F(PlaySubmission, AFinishedLevelArrivesOnTheServerOnceWithItsItems) {
    LogIn();
    Open(CourseType::PlusSub, 1, Autoplay::Right);
    ASSERT_NE(Course(), nullptr);
    ASSERT_TRUE(Until([&] { return Ended(); }, 240));
    EXPECT_EQ(Tip(), data.GetSummaryData(0).submiting);
    ASSERT_TRUE(bed.RunUntil([&] { return !Stored().empty(); }));
    // Time for a second copy to arrive, so that the size of 1 below means sent once and not just
    // sent.
    Settle(0.3);
    const auto records = Stored();
    ASSERT_EQ(records.size(), 1u);
    // The playMode that SetUp put on MyLevelDataMgr.
    EXPECT_EQ(records[0].subjectId, 38);
    EXPECT_EQ(records[0].stageNum, 1);
    EXPECT_FALSE(records[0].planId);
    const auto content = nlohmann::json::parse(records[0].content);
    EXPECT_EQ(content["Items"].size(), Course()->session.todayClass().items().size());
    EXPECT_EQ(content["Items"].size(), 6u);
    EXPECT_EQ(content["Result"]["PassOrNot"], "1");
    EXPECT_EQ(content["Result"]["Achievement Rate"], "100%");
    EXPECT_EQ(Tip(), "") << "the success hides the submitting tip";
    EXPECT_EQ(data.waitingRecords(), 0);
}

TEST_F(PlaySubmission, NothingIsSentWhenLoggedOut) {
    PlayAndExpectNothingSent();
}

TEST_F(PlaySubmission, NothingIsSentInTestMode) {
    LogIn();
    // Set after a successful login, so that being logged out cannot be the reason nothing is sent.
    GameInfoSet::isTestMode = true;
    PlayAndExpectNothingSent();
}

TEST_F(PlaySubmission, AHomeworkLevelGoesWithItsPlanOnceAndAReplayIsAnOrdinaryRecord) {
    // Subject 38 and stage 1 match the level opened below, so the record can count for this plan.
    const std::int64_t plan = server->storage().AssignHomework(studentId, "2026-12-25", 38, 1, 0);
    LogIn();
    GlobalValue::PlanId = std::to_string(plan);
    GameInfoSet::isEnterFromHomework = true;
    Open(CourseType::PlusSub, 1, Autoplay::Right);
    ASSERT_TRUE(Until([&] { return Ended(); }, 240));
    EXPECT_EQ(GlobalValue::PlanId, "") << "the plan goes with this level only";
    ASSERT_TRUE(bed.RunUntil([&] { return !Stored().empty(); }));
    Course()->ReplayBtnAction();
    ASSERT_TRUE(
        Until([&] { return ScriptedChild::Instance()->answersLaid() > 0 && Ended(); }, 240));
    ASSERT_TRUE(bed.RunUntil([&] { return Stored().size() == 2; }));
    const auto records = Stored();
    // The first round carries the plan; the replay starts after the global id was emptied and so
    // has none.
    EXPECT_EQ(records[0].planId, plan);
    EXPECT_FALSE(records[1].planId);
    // Two records are stored but only one belongs to the plan.
    EXPECT_EQ(server->storage().PlanRecords(plan).size(), 1u);
}

TEST_F(PlaySubmission, BackDuringAWrittenProblemSubmitsTheFailedAttemptThenLeaves) {
    LogIn();
    Open(CourseType::PlusSub, 11, Autoplay::WrongFirst);
    ASSERT_EQ(Course()->levelInfo.displayMode, ItemStyle::Text);
    ASSERT_TRUE(Until(
        [&] {
            // Holds once the session has an item while its current result is still false, so Back
            // is pressed with an attempt to submit and the problem unsolved.
            return !Course()->session.todayClass().items().empty() &&
                   !Course()->session.curItemResult;
        },
        120));
    ASSERT_TRUE(h().Tap("/Canvas/PlayArea/TopBar/BtnBack"));
    ASSERT_TRUE(scene().back->isLeaving());
    // Checked right after the tap, before the transfer has been given real time to finish.
    EXPECT_FALSE(engine::Application::isQuitRequested()) << "Back waits for the submission";
    ASSERT_TRUE(bed.RunUntil([&] { return !Stored().empty(); }));
    const auto records = Stored();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].stageNum, 11);
    const auto content = nlohmann::json::parse(records[0].content);
    EXPECT_EQ(content["Result"]["PassOrNot"], "0");
    EXPECT_EQ(content["Items"].size(), 1u);
}

TEST_F(PlaySubmission, BackLeavesWithinItsLimitWhenTheServerIsDownAndTheRecordWaits) {
    LogIn();
    // Logging in needs the server, so it is taken down only afterwards, before the level starts.
    bed.ResetHttp();
    server.reset();
    Open(CourseType::PlusSub, 11, Autoplay::WrongFirst);
    ASSERT_TRUE(Until(
        [&] {
            return !Course()->session.todayClass().items().empty() &&
                   !Course()->session.curItemResult;
        },
        120));
    ASSERT_TRUE(h().Tap("/Canvas/PlayArea/TopBar/BtnBack"));
    // The back button's own limit, on the manual clock: leaving never waits for the network.
    Run(BackBtnAction::kPendingLimitSeconds + 0.5);
    // Opened on its own, the play scene has no screen before it: leaving ends the app.
    EXPECT_TRUE(engine::Application::isQuitRequested()) << "Back did not leave";
    // The unsent record is kept in the waiting count and not dropped.
    EXPECT_EQ(data.waitingRecords(), 1);
}

}  // namespace
}  // namespace cardmath
