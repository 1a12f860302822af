/*
 * Plays the counting levels from 1 to 17 one after another with right answers, and after each
 * checks the stars, the wrong count, the class record and the stored progress. OpenLevel opens the
 * play scene and hands the running course to the test body through the course field. The scores
 * are read from the shared game controller, and the record and progress from stores that may
 * already hold entries.
 */
#include "PlaySceneFixture.h"

#include "content/MyDataManager.h"
#include "content/UserLevelInfo.h"
#include "courses/CourseCountNumController.h"
#include "courses/GameController.h"
#include "courses/visuals/LevelResultController.h"
#include "engine/GameObject.h"
#include "scenes/ScriptedChild.h"

namespace cardmath {
namespace {

// The scripted child walks every counting level through the virtual pad and the real
// recogniser.
class CountNumWalk : public PlaySceneFixture {
protected:
    void OpenLevel(int level, PlayScene::Autoplay autoplay) {
        Open(CourseType::CountNum, level, autoplay);
        // Fetched again after each opening, so the test body works with the course of the level
        // just opened.
        course = CourseCountNumController::Instance();
        ASSERT_NE(course, nullptr);
        ASSERT_TRUE(course->enabled());
    }
    int32_t Right() const { return GameController::instance().curRightScore(); }
    int32_t Wrong() const { return GameController::instance().curErrorScore(); }
    ScriptedChild* Child() const { return ScriptedChild::Instance(); }

    CourseCountNumController* course = nullptr;
};

TEST_F(CountNumWalk, TheScriptedChildPlaysEveryCountingLevelToThreeStars) {
    const auto levels = MyDataManager::instance().countLevelData;
    ASSERT_EQ(levels.size(), 17u);
    for (int level = 1; level <= static_cast<int>(levels.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        pad().Clear();  // the child clears the table before the next level
        OpenLevel(level, PlayScene::Autoplay::Right);
        // Entries already in the record when the level opens are counted first; only the growth is
        // compared with the right answers below.
        const size_t recorded = course->session.todayClass().items().size();
        ASSERT_TRUE(Until([&] { return Child() && Child()->finished(); }, 900))
            << course->session.curItemIndex << " " << CenterText();
        EXPECT_EQ(course->session.levelCompletedStarts, 3) << Child()->summary();
        EXPECT_EQ(Wrong(), 0);
        // One record entry per question asked, as many as were answered right.
        EXPECT_EQ(course->session.todayClass().items().size() - recorded,
                  static_cast<size_t>(Right()));
        ASSERT_TRUE(course->session.todayClass().result());
        EXPECT_EQ(course->session.todayClass().result()->achievementRate, "100%");
        EXPECT_TRUE(scene().result->sucessObj->activeInHierarchy());
        const auto& progress = UserLevelInfo::instance().countLevelInfo;
        // Levels count from 1 and progress entries from 0: for level 3, entry 2 holds its score
        // and entry 3 is the lock of level 4. The last level has no next entry, so the lock check
        // is skipped there.
        EXPECT_FLOAT_EQ(progress[static_cast<size_t>(level - 1)].score, 3);
        if (level < static_cast<int>(progress.size())) {
            EXPECT_FALSE(progress[static_cast<size_t>(level)].isLock);
        }
    }
}

}  // namespace
}  // namespace cardmath
