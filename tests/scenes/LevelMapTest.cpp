#include "AppFlowFixture.h"

#include "content/MyDataManager.h"
#include "content/UserLevelInfo.h"
#include "courses/CourseController.h"
#include "courses/GameController.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "scenes/AppScenes.h"
#include "scenes/LevelMap.h"

namespace cardmath {
namespace {

class LevelMap : public AppFlowFixture {
protected:
    void SetUp() override {
        UserLevelInfo::instance().InitializeData();
        WalkToMenu(true);
    }
    void OpenCountingMap() {
        TapPath("/Canvas/MainUI/Content/Btn_Count");
        ASSERT_TRUE(UntilScene(AppScenes::kLevelMap));
        h().Step();
        ASSERT_NE(LevelGenerator::Instance(), nullptr);
    }
};

TEST(LevelMapTiles, AsManyTilesAsTheLevelsNeed) {
    struct Case {
        int levels, expected;
    };
    for (Case c : {Case{12, 3}, Case{11, 2}, Case{5, 1}, Case{6, 2}, Case{0, 1}, Case{1, 1}})
        EXPECT_EQ(LevelGenerator::TilesFor(c.levels, 5, 6), c.expected) << c.levels << " levels";
}

TEST_F(LevelMap, ShowsEveryLevelWithLocksAndOpensAnOpenLevel) {
    OpenCountingMap();
    const auto levels = static_cast<int>(MyDataManager::instance().countLevelData.size());
    ASSERT_GT(levels, 3);
    EXPECT_EQ(static_cast<int>(LevelGenerator::Instance()->icons.size()), levels);
    EXPECT_NE(Icon(levels), nullptr);
    EXPECT_FALSE(Icon(1)->isLocked);
    EXPECT_TRUE(Icon(4)->isLocked);
    EXPECT_TRUE(Icon(4)->lockImage->activeSelf());
    EXPECT_EQ(LevelGenerator::Instance()->guideLevel, 0) << "never opened: the guide at 1";

    // A locked level says so for 2 seconds and opens nothing.
    GameController::instance().curLevelIndex = 0;
    TapPath(IconPath(4));
    ASSERT_NE(LevelMenuDialog::Instance(), nullptr);
    EXPECT_TRUE(LevelMenuDialog::Instance()->isShowing());
    EXPECT_EQ(TextAt("/Canvas/UI/LevelMenuDialog/Bg/Text"), LevelGenerator::kLockedMessage);
    h().RunFor(2.1);
    EXPECT_FALSE(LevelMenuDialog::Instance()->isShowing());
    EXPECT_EQ(Scene(), AppScenes::kLevelMap);

    // A drag (press and release 3 px or more apart) opens nothing.
    engine::Vec2 at;
    ASSERT_TRUE(h().CenterOf(IconPath(2), at));
    h().Drag(at, {at.x, at.y + 3}, 0.1);
    h().RunFor(0.5);
    EXPECT_EQ(Scene(), AppScenes::kLevelMap);

    TapPath(IconPath(2));
    ASSERT_TRUE(UntilScene(AppScenes::kPlay));
    EXPECT_EQ(GameController::instance().curLevelIndex, 1);
    EXPECT_EQ(UserLevelInfo::GetLastOpenedLevel(CourseType::CountNum), 1);
}

TEST_F(LevelMap, ALastOpenedLevelPastTheTableKeepsTheGuideOnTheMap) {
    UserLevelInfo::SetLastOpenedLevel(CourseType::CountNum, 500);
    OpenCountingMap();
    const auto levels = static_cast<int>(LevelGenerator::Instance()->icons.size());
    EXPECT_EQ(LevelGenerator::Instance()->guideLevel, levels - 1);
}

TEST_F(LevelMap, ACourseWithoutALevelTableOpensAnEmptyMap) {
    GameController::instance().SetCurrentCourseType(CourseType::NumRecog);
    engine::SceneManager::LoadScene(AppScenes::kLevelMap);
    h().Step();
    h().Step();
    ASSERT_NE(LevelGenerator::Instance(), nullptr);
    EXPECT_TRUE(LevelGenerator::Instance()->icons.empty());
    EXPECT_EQ(LevelGenerator::Instance()->guideLevel, -1);
    TapPath("/Canvas/UI/Btn_Back");
    EXPECT_TRUE(UntilScene(AppScenes::kMainMenu));
}

}  // namespace
}  // namespace cardmath
