/*
 * Checks the level map through taps: how many tiles and icons it builds, which levels are locked,
 * where the guide stands and what opens a level. LevelMap starts from initialised progress, while
 * StoredProgress first writes its own files and then loads them. In both cases the progress is
 * loaded before the walk to the menu, because the map's locks and stars are checked against it.
 */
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
        // One more frame after the scene change, so that the map can build before it is inspected.
        h().Step();
        ASSERT_NE(LevelGenerator::Instance(), nullptr);
    }
};

TEST(LevelMapTiles, AsManyTilesAsTheLevelsNeed) {
    struct Case {
        int levels, expected;
    };
    // The cases fit 5 levels on the first tile and 6 on each further one: 11 fills two tiles (5 +
    // 6) and 12 needs a third. No levels at all still give one tile.
    for (Case c : {Case{12, 3}, Case{11, 2}, Case{5, 1}, Case{6, 2}, Case{0, 1}, Case{1, 1}})
        EXPECT_EQ(LevelGenerator::TilesFor(c.levels, 5, 6), c.expected) << c.levels << " levels";
}

TEST_F(LevelMap, ShowsEveryLevelWithLocksAndOpensAnOpenLevel) {
    OpenCountingMap();
    const auto levels = static_cast<int>(MyDataManager::instance().countLevelData.size());
    // The checks below need a fourth level, the first one locked in fresh progress.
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
    // Just past the two seconds for which the message stays.
    h().RunFor(2.1);
    EXPECT_FALSE(LevelMenuDialog::Instance()->isShowing());
    EXPECT_EQ(Scene(), AppScenes::kLevelMap);

    // A drag (press and release 3 px or more apart) opens nothing.
    engine::Vec2 at;
    ASSERT_TRUE(h().CenterOf(IconPath(2), at));
    // Exactly 3 px, the smallest movement that counts as a drag, so this tests the limit itself.
    h().Drag(at, {at.x, at.y + 3}, 0.1);
    // A level opened by mistake would need some frames to change the scene; checking at once would
    // miss it.
    h().RunFor(0.5);
    EXPECT_EQ(Scene(), AppScenes::kLevelMap);

    TapPath(IconPath(2));
    ASSERT_TRUE(UntilScene(AppScenes::kPlay));
    // The index was set to 0 above, so 1 can only come from the tap on the second icon.
    EXPECT_EQ(GameController::instance().curLevelIndex, 1);
    EXPECT_EQ(UserLevelInfo::GetLastOpenedLevel(CourseType::CountNum), 1);
}

TEST_F(LevelMap, ALastOpenedLevelPastTheTableKeepsTheGuideOnTheMap) {
    // Stored before the map opens, because the guide's place is checked on the map built
    // afterwards. With 17 levels the guide must stand at index 16, not 500.
    UserLevelInfo::SetLastOpenedLevel(CourseType::CountNum, 500);
    OpenCountingMap();
    const auto levels = static_cast<int>(LevelGenerator::Instance()->icons.size());
    EXPECT_EQ(LevelGenerator::Instance()->guideLevel, levels - 1);
}

TEST_F(LevelMap, ACourseWithoutALevelTableOpensAnEmptyMap) {
    // The course is set and the scene loaded directly, without going through a menu button.
    GameController::instance().SetCurrentCourseType(CourseType::NumRecog);
    engine::SceneManager::LoadScene(AppScenes::kLevelMap);
    h().Step();
    h().Step();
    ASSERT_NE(LevelGenerator::Instance(), nullptr);
    EXPECT_TRUE(LevelGenerator::Instance()->icons.empty());
    // No icon to stand at gives -1, which differs from the 0 of a course that was never opened.
    EXPECT_EQ(LevelGenerator::Instance()->guideLevel, -1);
    TapPath("/Canvas/UI/Btn_Back");
    EXPECT_TRUE(UntilScene(AppScenes::kMainMenu));
}

// Progress files left by an older version or a full disk, found at launch.
class StoredProgress : public AppFlowFixture {};

TEST_F(StoredProgress, AShorterOlderFileKeepsItsStarsAndACutShortOneItsWholeLevels) {
    using Entry = UserLevelInfo::LevelInfo;
    // An older content version had three counting levels, all passed.
    UserLevelInfo::SaveData2File(
        UserLevelInfo::clInfoFilename(),
        UserLevelInfo::ToJson({{1, false, 3}, {2, false, 2}, {3, false, 1}}));
    // The addition file was cut short inside its third entry, and has no good copy.
    const std::string plus = UserLevelInfo::ToJson(
        {{1, false, 2}, {2, false, 3}, {3, false, 1}, {4, true, 0}, {5, true, 0}});
    // The text is cut 14 characters from the start of the third entry, four past its number.
    // Entries 1 and 2 stay whole and entry 3 cannot be read.
    UserLevelInfo::SaveData2File(UserLevelInfo::psInfoFilename(),
                                 plus.substr(0, plus.find("{\"index\":3") + 14));
    // The multiplication file is not progress at all.
    UserLevelInfo::SaveData2File(UserLevelInfo::mdInfoFilename(), "PK\x03\x04 zip?");
    // Has to follow the writes above: this call reads the three files and is what repairs them.
    UserLevelInfo::instance().InitializeData();  // as at a launch

    WalkToMenu(true);
    TapPath("/Canvas/MainUI/Content/Btn_Count");
    ASSERT_TRUE(UntilScene(AppScenes::kLevelMap));
    h().Step();
    EXPECT_EQ(StarsShown(1), 3);
    EXPECT_EQ(StarsShown(2), 2);
    EXPECT_EQ(StarsShown(3), 1);
    EXPECT_FALSE(Icon(4)->isLocked) << "opened by the stars of level 3";
    EXPECT_TRUE(Icon(5)->isLocked);
    // The map follows the content's level table, not the three entries of the old file.
    EXPECT_EQ(static_cast<int>(LevelGenerator::Instance()->icons.size()),
              static_cast<int>(MyDataManager::instance().countLevelData.size()));

    TapPath("/Canvas/UI/Btn_Back");
    ASSERT_TRUE(UntilScene(AppScenes::kMainMenu));
    TapPath("/Canvas/MainUI/Content/Btn_Plus");
    ASSERT_TRUE(UntilScene(AppScenes::kLevelMap));
    h().Step();
    EXPECT_EQ(StarsShown(1), 2);
    EXPECT_EQ(StarsShown(2), 3);
    // The one star of level 3 was in the cut entry and is lost, but the level itself stays open.
    EXPECT_EQ(StarsShown(3), 0);
    EXPECT_FALSE(Icon(3)->isLocked);

    // Every file on disk reads whole again; what could not be read is kept beside it.
    for (const std::string& file :
         {UserLevelInfo::clInfoFilename(), UserLevelInfo::psInfoFilename(),
          UserLevelInfo::mdInfoFilename()})
        EXPECT_TRUE(
            UserLevelInfo::FromJson(UserLevelInfo::ReadDataFromFile(file).value_or("")).has_value())
            << file;
    EXPECT_TRUE(UserLevelInfo::ReadDataFromFile(UserLevelInfo::mdInfoFilename() + ".damaged"));
    // With nothing readable in its file, the course starts afresh: level 1 open and without stars.
    EXPECT_EQ(UserLevelInfo::instance().mulDivLevelInfo.front(), (Entry{1, false, 0}));
}

}  // namespace
}  // namespace cardmath
