#include "PlaySceneFixture.h"

#include "content/MyDataManager.h"
#include "content/UserLevelInfo.h"
#include "courses/CoursePlusSubController.h"
#include "scenes/ScriptedChild.h"

namespace cardmath {
namespace {

using Autoplay = PlayScene::Autoplay;

// The scripted child walks every level of an arithmetic course through the virtual pad and
// the real recogniser.
class ArithmeticWalk : public PlaySceneFixture, public ::testing::WithParamInterface<CourseType> {
protected:
    void SetUp() override { UserLevelInfo::instance().InitializeData(); }

    std::string Play(int level, Autoplay autoplay) {
        pad().Clear();  // the last answer of the level before
        Open(GetParam(), level, autoplay);
        EXPECT_NE(CoursePlusSubController::Instance(), nullptr) << "level " << level;
        const bool done = Until(
            [] { return ScriptedChild::Instance() && ScriptedChild::Instance()->finished(); }, 900);
        EXPECT_TRUE(done) << "level " << level << " did not end";
        return done ? ScriptedChild::Instance()->summary() : "";
    }

    static const std::vector<PlusMutiplyLevelData::LevelInfo>& Levels(CourseType course) {
        auto& data = MyDataManager::instance();
        return course == CourseType::PlusSub  ? data.plusSubLevelData
               : course == CourseType::MulDiv ? data.mulDivLevelData
                                              : data.instractLevelData;
    }
};

TEST_P(ArithmeticWalk, EveryLevelIsPlayedToThreeStars) {
    const auto& levels = Levels(GetParam());
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        const std::string items = std::to_string(levels[i].items.size());
        EXPECT_EQ(Play(level, Autoplay::Right),
                  "level " + std::to_string(level) + ": 3 stars (" + items + " right, 0 wrong)");
    }
}

// A wrong answer first, then the right one: a timed level takes the retry and counts only
// the right answers; a written problem is asked again and counts both.
TEST_P(ArithmeticWalk, AWrongAnswerFirstIsScoredByTheLevelsRule) {
    const auto& levels = Levels(GetParam());
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& info = levels[i];
        if (!info.isLimitTime && info.displayMode != ItemStyle::Text)
            continue;
        const int level = static_cast<int>(i) + 1;
        const std::string n = std::to_string(info.items.size());
        const std::string wrong = info.isLimitTime ? "0" : n;
        EXPECT_EQ(
            Play(level, Autoplay::WrongFirst),
            "level " + std::to_string(level) + ": 3 stars (" + n + " right, " + wrong + " wrong)");
        return;  // one level a course
    }
    GTEST_SKIP() << "no timed or written level";
}

INSTANTIATE_TEST_SUITE_P(Courses, ArithmeticWalk,
                         ::testing::Values(CourseType::PlusSub, CourseType::MulDiv,
                                           CourseType::Interest),
                         [](const auto& info) {
                             return info.param == CourseType::PlusSub  ? std::string("PlusSub")
                                    : info.param == CourseType::MulDiv ? std::string("MulDiv")
                                                                       : std::string("Interest");
                         });

}  // namespace
}  // namespace cardmath
