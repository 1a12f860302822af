/*
 * Plays arithmetic levels from their first question on the headless play scene and checks what the
 * course judged, recorded, showed and spoke. In some tests the scripted child answers by itself;
 * in the others the test lays the cards. A hand-laid answer follows a fixed order: wait until the
 * course takes cards over an empty pad, lay them, wait for the judgement, wait until the course
 * may go on, then clear the pad. The course, the child and the level info are singletons, so the
 * helpers look them up on every call.
 */
#include "PlaySceneFixture.h"

#include "content/UserLevelInfo.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/CoursePlusSubController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/ResultAudio.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/FormulaGenerator.h"
#include "courses/visuals/LevelResultController.h"
#include "courses/visuals/ObjectsCollectingBox.h"
#include "courses/visuals/PointsController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "scenes/ScriptedChild.h"

#include <algorithm>

namespace cardmath {
namespace {

using Autoplay = PlayScene::Autoplay;
using F = vision::CardFace;

// The arithmetic courses on the real play scene: cards laid on the virtual pad, read by the
// real recogniser, judged by the course.
class ArithmeticPlay : public PlaySceneFixture {
protected:
    explicit ArithmeticPlay(bool portrait = true) : PlaySceneFixture(portrait) {}
    // The level info outlives a single test in the process, so it is initialised before each one;
    // the tests read its scores and locks after playing.
    void SetUp() override { UserLevelInfo::instance().InitializeData(); }

    CoursePlusSubController* Course() const { return CoursePlusSubController::Instance(); }
    bool Ended() const { return Course() && Course()->session.isLevelCompleted; }
    // An open question is not enough: the pad must be empty too, so cards left from the previous
    // answer never pass for a fresh start. A test that forgets to clear the pad therefore times
    // out here.
    bool Waiting() { return Course() && Course()->cycle.isDetected && pad().cards().empty(); }
    ScriptedChild* Child() const { return ScriptedChild::Instance(); }
    bool PlayedThrough(double seconds = 240) {
        return Until([&] { return Child() && Child()->finished(); }, seconds);
    }
    // Lays the course's own right answer, as the scripted child would, and waits until it is
    // judged and the pad may be cleared.
    void AnswerRightly() {
        // A failed ASSERT leaves only this helper, so the calling test is marked failed but runs
        // on.
        ASSERT_TRUE(Until([&] { return Waiting(); }));
        ScriptedChild::Lay(pad(), Course()->ExpectedAnswer());
        // Detection going off is the sign that the cards were taken and judged.
        ASSERT_TRUE(Until([&] { return !Course()->cycle.isDetected; }));
        // The last question ends the level, so either signal is accepted; waiting for the next
        // item alone could time out there.
        ASSERT_TRUE(Until([&] { return Course()->cycle.isGoNextItem || Ended(); }, 30));
        pad().Clear();
    }
    // A reference to the narrator's current list, which later speech changes; copy it to compare
    // over time.
    const std::vector<std::string>& Spoken() const { return scene().narrator->audios; }
    // Dots lit blue, and the target's red, in the rows after their title slot.
    int LitDots() const {
        int lit = 0;
        PointsController* points = scene().points.get();
        for (int r = 0; r < points->rowCount(); ++r)
            for (int s = 1; s < PointsController::kSlotsPerRow; ++s) {
                // Rows need not show all their slots: a missing or hidden slot is passed over, not
                // counted as unlit.
                engine::GameObject* slot = points->Slot(r, s);
                if (!slot || !slot->activeInHierarchy())
                    continue;
                // Only the two lit colours count. For 1*3 that makes two blue dots and the red
                // target, 3 in all.
                const engine::Color color = slot->GetComponent<engine::Image>()->color();
                if (color == points->normalColor || color == points->lastColor)
                    ++lit;
            }
        return lit;
    }
};

TEST_F(ArithmeticPlay, AThingsLevelIsPlayedToThreeStarsWithItsSumsSpokenAndOneRecordEntryEach) {
    Open(CourseType::PlusSub, 1, Autoplay::Right);
    ASSERT_NE(Course(), nullptr);
    ASSERT_TRUE(Course()->enabled());
    // Waiting() would be the wrong test here: the scripted child lays cards by itself, so the pad
    // may already be filled.
    ASSERT_TRUE(Until([&] { return Course()->cycle.isDetected; }));
    EXPECT_TRUE(scene().things->objectsCollectingBox->gameObject()->activeSelf())
        << "the collecting box belongs to things levels";
    // The first question 1+1: the display shows the 1 and the plus ahead of the cards.
    ASSERT_TRUE(Until([&] { return !scene().detectedShow->showingObjects.empty(); }));
    EXPECT_EQ(scene().detectedShow->showingObjects.front()->name(), "Number_1");

    // Every list the narrator was given, to find the first sum spoken back.
    std::vector<std::vector<std::string>> spoken;
    ASSERT_TRUE(Until(
        [&] {
            // The predicate doubles as a recorder, since Until calls it as frames pass. A list is
            // kept only when it differs from the last one kept, so an unchanged list is not stored
            // every frame.
            if (spoken.empty() || spoken.back() != Spoken())
                spoken.push_back(Spoken());
            return Child() && Child()->finished();
        },
        240));
    EXPECT_EQ(Child()->summary(), "level 1: 3 stars (6 right, 0 wrong)");
    EXPECT_TRUE(scene().result->sucessObj->activeSelf());
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), ResultAudio::ExpressClips("1+1=2")),
              spoken.end())
        << "a right sum is spoken back before the pad is cleared";

    const PlayRecord& record = Course()->session.todayClass();
    ASSERT_EQ(record.items().size(), 6u);
    for (size_t i = 0; i < record.items().size(); ++i) {
        // Entry ids are the zero-based question index as text, "0" to "5" for six questions.
        EXPECT_EQ(record.items()[i].id, std::to_string(i));
        EXPECT_EQ(record.items()[i].passOrNot, "1");
        EXPECT_EQ(record.items()[i].studentAnswer, record.items()[i].correctAnswer);
    }
    ASSERT_TRUE(record.result().has_value());
    EXPECT_EQ(record.result()->achievementRate, "100%");
    // Levels open by 1-based number but are stored from 0: level 1 is entry 0, and entry 1 is
    // level 2, now unlocked.
    EXPECT_EQ(UserLevelInfo::instance().plusSubLevelInfo[0].score, 3.0f);
    EXPECT_FALSE(UserLevelInfo::instance().plusSubLevelInfo[1].isLock);
}

TEST_F(ArithmeticPlay, ADotGridTakesColumnsThenRowsNeverJoinsDigitsAndIgnoresAThirdCard) {
    Open(CourseType::MulDiv, 1);  // first question 1*3: one row of three dots
    ASSERT_NE(Course(), nullptr);
    ASSERT_TRUE(Until([&] { return Waiting(); }));
    EXPECT_FALSE(scene().things->objectsCollectingBox->gameObject()->activeSelf());
    EXPECT_EQ(Course()->answer().multiplicationTargetRow(), 1);
    EXPECT_EQ(Course()->answer().multiplicationTargetCol(), 3);

    // Touching 3 and 1 stay two cards (columns 3, rows 1); a third card is not read.
    Lay({F::Digit3, F::Digit1, F::Digit5});
    ASSERT_TRUE(Until([&] { return CenterText() == "3×1"; }));
    EXPECT_TRUE(Until([&] { return LitDots() == 3; }, 2)) << "one row of three dots";
    ASSERT_TRUE(Until([&] { return !Course()->cycle.isDetected; }));
    ASSERT_EQ(Course()->session.todayClass().items().size(), 1u);
    // The record writes the product with "*", while the ring's centre shows "×".
    EXPECT_EQ(Course()->session.todayClass().items()[0].studentAnswer, "3*1");
    EXPECT_EQ(Course()->session.todayClass().items()[0].passOrNot, "1");
    // The product is spoken back: 3, 1, 3.
    ASSERT_TRUE(Until([&] { return Course()->cycle.isGoNextItem; }, 30));
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Numbers1/3", "Numbers1/1", "Numbers1/3"}));
    pad().Clear();

    // The next question 2*2, answered rows first (2 then 3 would be 3 rows of 2): wrong.
    ASSERT_TRUE(Until([&] { return Waiting(); }));
    Lay({F::Digit2, F::Digit3});
    ASSERT_TRUE(Until([&] { return !Course()->cycle.isDetected; }));
    EXPECT_EQ(Course()->session.todayClass().items()[1].passOrNot, "0");
}

TEST_F(ArithmeticPlay, AFormulaLevelAnsweredWronglyEndsWithoutStarsAndOpensNothing) {
    Open(CourseType::Interest, 3, Autoplay::WrongFirst);  // operator places: 3b4=7, ...
    ASSERT_NE(Course(), nullptr);
    ASSERT_TRUE(Until([&] { return Waiting(); }));
    EXPECT_EQ(Course()->answer().formulaEquation(), "3b4=7");
    ASSERT_NE(Course()->formulaGenerator, nullptr);
    // One tile for each character of "3b4=7", the blank operator included.
    EXPECT_EQ(Course()->formulaGenerator->showingFormulaObjects().size(), 5u);

    ASSERT_TRUE(PlayedThrough());
    // No question is asked again at this level, so a wrong first answer is final and all six count
    // as wrong.
    EXPECT_EQ(Child()->summary(), "level 3: 0 stars (0 right, 6 wrong)");
    EXPECT_TRUE(scene().result->failObj->activeSelf());
    // Entry 3 is level 4, the one after the level played.
    EXPECT_TRUE(UserLevelInfo::instance().instractLevelInfo[3].isLock);
    const PlayRecord& record = Course()->session.todayClass();
    ASSERT_EQ(record.items().size(), 6u);
    EXPECT_EQ(record.items()[0].correctAnswer, "3+4=7");
    EXPECT_EQ(record.result()->passOrNot, "0");
}

TEST_F(ArithmeticPlay,
       AWrittenProblemAskedAgainUntilAnsweredKeepsOneEntryAndTheLastDoesNotEndWrong) {
    Open(CourseType::PlusSub, 11);  // written problems, no time limit
    ASSERT_NE(Course(), nullptr);
    const int items = Course()->session.level().itemCount;
    // Stops one short of the end: with 6 items it answers 5 and leaves index 5 open.
    for (int i = 0; i + 1 < items; ++i)
        AnswerRightly();
    ASSERT_TRUE(Until([&] { return Waiting(); }));
    ASSERT_EQ(Course()->session.curItemIndex, items - 1);

    // The last question answered wrongly twice: asked again each time, the level goes on.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        std::vector<TargetObject::TargetValue> wrong = Course()->ExpectedAnswer();
        // Raising the first value by one keeps the answer's shape, so only the number is wrong.
        wrong[0].value += 1;
        ScriptedChild::Lay(pad(), wrong);
        ASSERT_TRUE(Until([&] { return !Course()->cycle.isDetected; }));
        ASSERT_TRUE(Until([&] { return Course()->cycle.isGoNextItem; }, 30));
        pad().Clear();
        ASSERT_TRUE(Until([&] { return Waiting(); }));
        EXPECT_FALSE(Ended());
        EXPECT_EQ(Course()->session.curItemIndex, items - 1);
        // The count runs one ahead of the misses: 2 after the first, 3 after the second.
        EXPECT_EQ(Course()->textProblemErrorCount, attempt + 1);
    }
    EXPECT_EQ(Course()->session.todayClass().items().size(), static_cast<size_t>(items))
        << "a question asked again keeps one entry";
    EXPECT_EQ(Course()->session.todayClass().items().back().passOrNot, "0");

    AnswerRightly();
    ASSERT_TRUE(Until([&] { return Ended(); }));
    // The entry that held "0" after the misses now holds "1"; no new one is added.
    EXPECT_EQ(Course()->session.todayClass().items().back().passOrNot, "1");
    // Two misses on the last question cost no stars, as it was answered rightly in the end.
    EXPECT_EQ(Course()->session.levelCompletedStarts, 3);
}

}  // namespace
}  // namespace cardmath
