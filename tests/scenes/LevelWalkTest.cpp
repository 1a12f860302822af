/*
 * Tests the level framework from the opened scene to the progress on disk, with LayNumberCourse
 * standing in the counting course's place. SetUp defines five short levels, registers the course's
 * factory and initialises the progress, all before a test opens a scene. The scripted child then
 * answers rightly or wrongly first, and the tests compare the live session, the progress in
 * memory, the progress file and the class record. The last two tests cover a level that does not
 * exist and a camera that stops.
 */
#include "LayNumberCourse.h"
#include "PlaySceneFixture.h"

#include <nlohmann/json.hpp>

#include "content/UserLevelInfo.h"
#include "courses/GameController.h"
#include "courses/visuals/LevelResultController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "recognition/ObjectDetector.h"
#include "scenes/ScriptedChild.h"

namespace cardmath {
namespace {

using Autoplay = PlayScene::Autoplay;

class LevelWalk : public PlaySceneFixture {
protected:
    void SetUp() override {
        // Open takes level numbers from 1, so level 3 asks 2, 5 and 7, and level 5 is the timed
        // one with 10 per question. Lock and score entries count from 0.
        LayNumberCourse::levels = {
            {{1, 2}}, {{2, 3}}, {{2, 5, 7}}, {{3, 4}}, {{4, 6}, true, 10.0f}};
        UseCourse(CourseType::CountNum, LayNumberCourse::Factory);
        auto& store = UserLevelInfo::instance();
        store.InitializeData();  // fresh progress: the first three levels open
    }
    LayNumberCourse* Course() const {
        // Null when no course is active or the active one is of another type, so Ended is false in
        // that case too.
        return dynamic_cast<LayNumberCourse*>(CourseController::Active());
    }
    bool Ended() const { return Course() && Course()->session.isLevelCompleted; }
    // The progress as the next process reads it: from the file.
    std::vector<UserLevelInfo::LevelInfo> SavedProgress() const {
        auto text = UserLevelInfo::ReadDataFromFile(UserLevelInfo::clInfoFilename());
        if (!text)
            return {};
        // A missing or unreadable file gives an empty list, so callers check the size before they
        // index it.
        return UserLevelInfo::FromJson(*text).value_or(std::vector<UserLevelInfo::LevelInfo>{});
    }
};

TEST_F(LevelWalk, TheScriptedChildPlaysALevelToThreeStarsAndTheNextLevelOpensOnDisk) {
    // Entry 3 is level 4. It must be locked at first, or finding it open later would prove
    // nothing.
    ASSERT_TRUE(UserLevelInfo::instance().countLevelInfo[3].isLock);
    Open(CourseType::CountNum, 3, Autoplay::Right);
    ASSERT_NE(Course(), nullptr);
    ASSERT_TRUE(Until(
        [&] { return ScriptedChild::Instance() && ScriptedChild::Instance()->finished(); }, 90));
    EXPECT_EQ(Course()->session.levelCompletedStarts, 3);
    EXPECT_EQ(ScriptedChild::Instance()->summary(), "level 3: 3 stars (3 right, 0 wrong)");
    EXPECT_TRUE(scene().result->sucessObj->activeSelf()) << "the success panel shows";

    const auto saved = SavedProgress();
    ASSERT_GE(saved.size(), 4u);
    EXPECT_EQ(saved[2].score, 3.0f);
    EXPECT_FALSE(saved[3].isLock);
    // A new process loads the same from the file.
    auto& store = UserLevelInfo::instance();
    // Emptied first, so that the values checked next can only come from the file.
    store.countLevelInfo.clear();
    store.InitializeData();
    EXPECT_EQ(store.countLevelInfo[2].score, 3.0f);
    EXPECT_FALSE(store.countLevelInfo[3].isLock);

    // One record entry per question, with the fields of the record.
    const auto record = nlohmann::json::parse(Course()->session.todayClass().ToJson());
    ASSERT_EQ(record["Items"].size(), 3u);
    const std::vector<std::string> counts = {"2", "5", "7"};
    for (size_t i = 0; i < 3; ++i) {
        const auto& item = record["Items"][i];
        EXPECT_EQ(item["Id"], std::to_string(i));
        EXPECT_EQ(item["Student Answer"], counts[i]);
        EXPECT_EQ(item["Correct Answer"], counts[i]);
        EXPECT_EQ(item["PassOrNot"], "1");
        EXPECT_FALSE(item["Start Time"].get<std::string>().empty());
        EXPECT_FALSE(item["Learning Time"].get<std::string>().empty());
    }
    EXPECT_EQ(record["Result"]["Achievement Rate"], "100%");
    EXPECT_EQ(record["Result"]["PassOrNot"], "1");
}

TEST_F(LevelWalk, WrongAnswersEndBelowThePassMarkAndOpenNothing) {
    Open(CourseType::CountNum, 3, Autoplay::WrongFirst);
    ASSERT_TRUE(Until([&] { return Ended(); }, 90));
    EXPECT_EQ(Course()->session.levelCompletedStarts, 0);
    // In an untimed level a wrong answer is counted and the level moves on: three questions, three
    // errors, no stars.
    EXPECT_EQ(GameController::instance().curErrorScore(), 3);
    EXPECT_TRUE(scene().result->failObj->activeSelf()) << "the fail panel shows";
    EXPECT_TRUE(UserLevelInfo::instance().countLevelInfo[3].isLock);
    const auto saved = SavedProgress();
    // A failed level may leave no progress file; if there is one, level 4 must still be locked in
    // it.
    if (!saved.empty()) {
        EXPECT_TRUE(saved[3].isLock);
    }
    const auto record = nlohmann::json::parse(Course()->session.todayClass().ToJson());
    ASSERT_EQ(record["Items"].size(), 3u);
    EXPECT_EQ(record["Items"][0]["PassOrNot"], "0");
    EXPECT_EQ(record["Items"][0]["Student Answer"], "3");  // the child laid 2 + 1
    EXPECT_EQ(record["Result"]["PassOrNot"], "0");

    // Once more: the level restarts on the same screen, the record goes on. The last answer
    // is still on the pad and is not the first answer of the new attempt.
    ASSERT_FALSE(pad().cards().empty());
    // Set before the restart, so that the old card is still on the pad during the 1.5 waited
    // below.
    ScriptedChild::Instance()->clearSeconds = 2.0f;
    engine::GameObject* again = scene().result->failObj->Find("OncemoreBtn");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(h().Tap(again->FullPath()));
    ASSERT_TRUE(Until([&] { return !Ended(); }, 2));
    EXPECT_EQ(GameController::instance().curErrorScore(), 0);
    // Taken before the wait: if the leftover card were accepted as an answer, this count would
    // rise.
    const int32_t taken = Course()->cycle.takenCount;
    ASSERT_TRUE(Until([&] { return PromptShown(); }, 1));
    Until([] { return false; }, 1.5);  // the child is slow to clear: longer than the ring
    EXPECT_EQ(Course()->cycle.takenCount, taken);
    EXPECT_TRUE(PromptShown());
    // The wait has used up 1.5 of the child's 2.0, so the clearing falls due within this limit,
    // and the prompt must go with the card.
    ASSERT_TRUE(Until([&] { return pad().cards().empty() && !PromptShown(); }, 2));
    ASSERT_TRUE(Until([&] { return Ended(); }, 90));
    // The record grows across attempts: three entries from the first and three from the second.
    // The sub-item index runs on in the same way and does not restart.
    EXPECT_EQ(nlohmann::json::parse(Course()->session.todayClass().ToJson())["Items"].size(), 6u);
    EXPECT_EQ(Course()->session.curSubItemIndex, 6);
}

TEST_F(LevelWalk, AWrongTimedAnswerIsTriedAgainUncountedOnTheSameQuestion) {
    Open(CourseType::CountNum, 5, Autoplay::WrongFirst);
    ASSERT_TRUE(Until([&] { return Ended(); }, 90));
    EXPECT_EQ(GameController::instance().curErrorScore(), 0) << "timed: wrong is not counted";
    EXPECT_EQ(Course()->session.levelCompletedStarts, 3);
    const auto record = nlohmann::json::parse(Course()->session.todayClass().ToJson());
    // Two questions with two tries each make four entries, although the error count stays at 0.
    EXPECT_EQ(record["Items"].size(), 4u) << "each question: the wrong try, then the right one";
    ASSERT_TRUE(scene().result->sucessObj->activeSelf());
}

TEST_F(LevelWalk, AMissingLevelSaysSoAndBackStillLeaves) {
    // Level 9 is index 8, past the five levels defined, so the course gets no level data.
    Open(CourseType::CountNum, 9);
    ASSERT_NE(Course(), nullptr);
    h().Step();
    ASSERT_TRUE(scene().levelNotice->activeSelf());
    EXPECT_FALSE(scene().levelNotice->GetComponentInChildren<engine::Text>()->text().empty());
    // The method reports the level as completed although the session's own flag, checked below,
    // stays false. The two must not be taken for one another.
    EXPECT_TRUE(Course()->isLevelCompleted());
    Lay({vision::CardFace::Digit4});
    // Long enough for the laid card to be read and judged if the course were still taking answers.
    Run(2.0);
    EXPECT_FALSE(Course()->session.isLevelCompleted) << "nothing is judged or ended";
    // No screen before the play scene here: Back closes the app rather than hanging.
    ASSERT_TRUE(h().Tap("/Canvas/PlayArea/TopBar/BtnBack"));
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // The request is held by the application and not by the scene, so it is cleared lest a later
    // test find it set.
    engine::Application::ClearQuitRequest();
}

TEST_F(LevelWalk, ACameraThatStopsMidLevelShowsANoticeAndTheLevelCanBeLeft) {
    Open(CourseType::CountNum, 3, Autoplay::Right);
    // Waits for a first accepted answer, so the camera stops in the middle of the level and not
    // before it has begun.
    ASSERT_TRUE(Until([&] { return Course()->cycle.takenCount > 0; }, 20));
    // Hidden until now, so its appearance below is the effect of the stop.
    EXPECT_FALSE(scene().cameraNotice->activeSelf());
    ObjectDetector::Instance()->camera()->Stop();  // the camera is pulled out
    ASSERT_TRUE(Until([&] { return scene().cameraNotice->activeSelf(); }, 2));
    EXPECT_FALSE(scene().cameraNotice->GetComponentInChildren<engine::Text>()->text().empty());
    // The scripted child is still running, but without camera pictures its cards must not bring
    // the level to an end.
    Run(3.0);
    EXPECT_FALSE(Ended()) << "no cards, no answers: the level waits";
    ASSERT_TRUE(h().Tap("/Canvas/PlayArea/TopBar/BtnBack"));
    EXPECT_TRUE(engine::Application::isQuitRequested());
    engine::Application::ClearQuitRequest();
}

}  // namespace
}  // namespace cardmath
