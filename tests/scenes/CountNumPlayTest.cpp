/*
 * Plays levels of the counting course on the virtual pad and checks how the laid cards are judged,
 * scored and recorded. A level is opened first. Then either the test lays cards itself once the
 * question accepts an answer, or the scripted child plays the level through. Results are read from
 * three places: the course's cycle and session, the score held by GameController, and the widgets
 * on screen. The recogniser works while frames run, so steps that depend on it are polled with a
 * time limit instead of being checked at once.
 */
#include "PlaySceneFixture.h"

#include <chrono>
#include <thread>

#include "content/MyDataManager.h"
#include "content/UserLevelInfo.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/CountNumRules.h"
#include "courses/CourseCountNumController.h"
#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/TopicCounter.h"
#include "courses/problems/ThingsQuestion.h"
#include "courses/visuals/LevelResultController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "recognition/ObjectDetector.h"
#include "scenes/ScriptedChild.h"

namespace cardmath {
namespace {

using F = vision::CardFace;

class CountNumPlay : public PlaySceneFixture {
protected:
    // Returns void because the ASSERT macros need it. Autoplay is off by default, which leaves the
    // pad to the test.
    void OpenLevel(int level, PlayScene::Autoplay autoplay = PlayScene::Autoplay::Off) {
        Open(CourseType::CountNum, level, autoplay);
        course = CourseCountNumController::Instance();
        ASSERT_NE(course, nullptr);
        ASSERT_TRUE(course->enabled());
    }
    // True whenever the course is not accepting an answer, so also before the first question is
    // ready. Wait for isDetected before laying cards, or this holds at once without any judgement.
    bool Judged() const { return !course->cycle.isDetected; }
    int32_t Right() const { return GameController::instance().curRightScore(); }
    int32_t Wrong() const { return GameController::instance().curErrorScore(); }
    ScriptedChild* Child() const { return ScriptedChild::Instance(); }

    // Set again by each OpenLevel, since a test may open more than one level.
    CourseCountNumController* course = nullptr;
};

TEST_F(CountNumPlay, TouchingDigitsAreOneNumberAndCardsLaidApartAreAdded) {
    // Level 10 asks first for 11 things: 1 and 1 touching read 11, not 2.
    OpenLevel(10);
    // The check for a non-empty list guards the front() call below.
    ASSERT_TRUE(
        Until([&] { return course->cycle.isDetected && !course->subItemCounts.empty(); }, 5));
    ASSERT_EQ(course->subItemCounts.front(), 11);
    Lay({F::Digit1, F::Digit1});
    ASSERT_TRUE(Until([&] { return Judged(); }, 5));
    EXPECT_EQ(course->detectedValue, 11);
    EXPECT_EQ(Right(), 1);

    // Level 2 asks first for 4: a 1 and a 3 laid apart add up. The 11 is taken away first:
    // cards left from before are not an answer.
    pad().Clear();
    OpenLevel(2);
    ASSERT_TRUE(
        Until([&] { return course->cycle.isDetected && !course->subItemCounts.empty(); }, 5));
    ASSERT_EQ(course->subItemCounts.front(), 4);
    // The cards share a row but stand 55 apart, so they stay two numbers: 1 + 3 = 4, where a
    // joined reading would give 13.
    pad().AddCard(F::Digit1, 80, 150);
    pad().AddCard(F::Digit3, 135, 150);
    ASSERT_TRUE(Until([&] { return Judged(); }, 5))
        << CenterText() << " " << course->detectedValue << " " << Detections() << " "
        << CourseController::DetectedResult().size();
    EXPECT_EQ(course->detectedValue, 4);
    // Still 1 after a right answer in each of the two levels, so the score starts over when a
    // level opens.
    EXPECT_EQ(Right(), 1);
}

TEST_F(CountNumPlay, AWrongCountShowsTheRightOneAndMovesOnOnlyAfterTheClearPad) {
    OpenLevel(1);
    ASSERT_TRUE(
        Until([&] { return course->cycle.isDetected && !course->subItemCounts.empty(); }, 5));
    ASSERT_EQ(course->subItemCounts.front(), 1);
    ASSERT_TRUE(course->thingsQuestion->gameObject()->activeSelf());
    EXPECT_EQ(scene().narrator->audios.front(), "Units/m0501");
    Lay({F::Digit2});
    ASSERT_TRUE(Until([&] { return Judged(); }, 5));
    EXPECT_EQ(Wrong(), 1);
    EXPECT_TRUE(course->thingsQuestion->rightAnswerText->gameObject()->activeInHierarchy());
    EXPECT_EQ(course->thingsQuestion->rightAnswerText->text(), "1");
    ASSERT_TRUE(Until([&] { return PromptShown(); }, 15))
        << course->cycle.isGoNextItem << course->cycle.isNeedClearTable << " " << Right();
    EXPECT_EQ(course->session.curItemIndex, 0) << "waits for the pad";
    pad().Clear();
    // Both conditions are needed: the index shows that the course moved on, isDetected that the
    // second question already takes answers.
    ASSERT_TRUE(
        Until([&] { return course->session.curItemIndex == 1 && course->cycle.isDetected; }, 10))
        << course->cycle.isGoNextItem << course->cycle.isNeedClearTable << course->cycle.isDetected
        << " " << CourseController::DetectedResult().size() << " " << course->session.curItemIndex
        << " " << PromptShown() << " " << pad().cards().size();
    EXPECT_EQ(course->subItemCounts.front(), 2);
    EXPECT_EQ(scene().topicCounter->number->text(), "5") << "five questions left";
    const auto& items = course->session.todayClass().items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].studentAnswer, "2");
    EXPECT_EQ(items[0].correctAnswer, "1");
    EXPECT_EQ(items[0].passOrNot, "0");
}

TEST_F(CountNumPlay, InATimedLevelAWrongCountIsTriedAgainAndNotCountedWrong) {
    OpenLevel(8, PlayScene::Autoplay::WrongFirst);
    EXPECT_TRUE(scene().topicCounter->isTimeMode);
    EXPECT_EQ(scene().topicCounter->totalTime, 150);
    // The limit of 160 outlasts the level's 150, so a level that runs out of time also ends within
    // the wait.
    ASSERT_TRUE(Until([&] { return Child() && Child()->finished(); }, 160));
    EXPECT_EQ(course->session.levelCompletedStarts, 3) << Child()->summary();
    size_t questions = 0;
    for (const auto& item : course->levelInfo.items)
        questions += CountNumRules::FixedSubItems(item).size();
    // Four items with one question and two with two give 4 + 4 = 8.
    EXPECT_EQ(questions, 8u) << "six items, two of them with two kinds";
    EXPECT_EQ(Right(), 8);
    EXPECT_EQ(Wrong(), 0);
    // Each question: the wrong try, then the right one, both recorded under its id.
    const auto& items = course->session.todayClass().items();
    std::string told;
    for (const auto& item : items)
        told += item.id + ":" + item.studentAnswer + "/" + item.correctAnswer + "=" +
                item.passOrNot + " ";
    // Eight questions with two tries each make 16 records, and the pairing below relies on this.
    ASSERT_EQ(items.size(), 2 * questions) << told;
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
        EXPECT_EQ(items[i].id, std::to_string(i / 2)) << told;
        EXPECT_EQ(items[i + 1].id, items[i].id) << told;
        // Joining the two flags checks the order as well: "0" for the wrong try, then "1" for the
        // right one.
        EXPECT_EQ(items[i].passOrNot + items[i + 1].passOrNot, "01") << told;
    }
}

TEST_F(CountNumPlay, ATimedLevelLeftAloneRunsOutOfTimeAndFailsWithEveryQuestionInTheDivisor) {
    // Read before the level opens, to compare with after the failure. Index 7 is level 8.
    const float before = UserLevelInfo::instance().countLevelInfo[7].score;
    OpenLevel(8);
    // The first of its eight questions is answered, then the child stops.
    ASSERT_TRUE(
        Until([&] { return course->cycle.isDetected && !course->subItemCounts.empty(); }, 5));
    ScriptedChild::Lay(pad(), course->ExpectedAnswer());
    ASSERT_TRUE(Until([&] { return Right() == 1; }, 5));
    pad().Clear();
    // The pad must be seen as empty before the fast stepping below, which does not wait for the
    // recogniser.
    ASSERT_TRUE(
        Until([&] { return Detections() > 0 && CourseController::DetectedResult().empty(); }, 5));
    // Nothing more is laid: no recogniser work to wait for, so the frames run at their own pace.
    for (int i = 0; i < 160 * 4 && !course->isLevelCompleted(); ++i)
        h().Step(0.25);
    // The loop makes at most 640 steps of 0.25, which is 160 in all and more than the level's 150.
    ASSERT_TRUE(course->isLevelCompleted());
    EXPECT_EQ(scene().topicCounter->remainTime, 0);
    EXPECT_EQ(course->session.levelCompletedStarts, 0);
    EXPECT_TRUE(scene().result->failObj->activeInHierarchy());
    // Checked before it is dereferenced. One of eight is 12.5%, shown rounded as 13%, well under
    // the pass mark.
    ASSERT_TRUE(course->session.todayClass().result());
    // 1 right of 8: the answered question once, the seven never asked all in the divisor.
    EXPECT_EQ(course->session.todayClass().result()->achievementRate, "13%");
    EXPECT_EQ(course->session.todayClass().result()->passingCriteria, "60%");
    EXPECT_FALSE(GameController::instance().isCurLevelSuccess);
    EXPECT_FLOAT_EQ(UserLevelInfo::instance().countLevelInfo[7].score, before) << "not lowered";
}

}  // namespace
}  // namespace cardmath
