// The whole app as a family meets it, through taps and the virtual pad only: the first
// launch's choices, calibration with the card "2", a course picked on the menu, a level
// picked on its map and played by the scripted child through the real recogniser, the map
// with the new stars, and a second launch that finds them in the progress file.
#include "AppFlowFixture.h"

#include "content/UserLevelInfo.h"
#include "courses/GameController.h"
#include "courses/visuals/LevelResultController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "scenes/AppScenes.h"
#include "scenes/LevelMap.h"
#include "scenes/PlayScene.h"
#include "scenes/ScriptedChild.h"

namespace cardmath {
namespace {

class Journey : public AppFlowFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool portrait() const { return GetParam(); }
    std::string Menu(const char* button) const {
        return std::string(portrait() ? "/Canvas/MainUI/Content/" : "/Canvas/MainUI/Content-hp/") +
               button;
    }
    std::string MapBack() const {
        return portrait() ? "/Canvas/UI/Btn_Back" : "/Canvas/UI/Btn_Back-hp";
    }
    void OpenPlusMinusMap() {
        TapPath(Menu("Btn_Plus"));
        ASSERT_TRUE(UntilScene(AppScenes::kLevelMap));
        ASSERT_TRUE(Until([] { return Icon(3) != nullptr; }));
        EXPECT_EQ(GameController::instance().curCourseType, CourseType::PlusSub);
    }
};

TEST_P(Journey, FirstLaunchToThreeStarsAndASecondLaunchShowsThem) {
    UserLevelInfo::instance().InitializeData();
    Launch(/*autoplay=*/true);
    FirstLaunchChoices(portrait());
    CalibrateWithCard2();
    TapPath(portrait() ? "/Canvas/PimJiaoZhengUI/Content/BtnNext"
                       : "/Canvas/PimJiaoZhengUI/Content-Hp/BtnNext");
    ASSERT_TRUE(UntilScene(AppScenes::kMainMenu));

    OpenPlusMinusMap();
    EXPECT_EQ(StarsShown(3), 0);
    EXPECT_TRUE(Icon(4)->isLocked) << "fresh progress opens the first three levels";

    // Level 3 (five questions) played through the pad by the scripted child.
    TapPath(IconPath(3));
    ASSERT_TRUE(UntilScene(AppScenes::kPlay));
    ASSERT_TRUE(Quick(
        [] { return ScriptedChild::Instance() && ScriptedChild::Instance()->finished(); }, 600));
    EXPECT_EQ(ScriptedChild::Instance()->summary(), "level 3: 3 stars (5 right, 0 wrong)");
    LevelResultController* result = PlayScene::objects().result.get();
    ASSERT_NE(result, nullptr);
    engine::GameObject* next = result->sucessObj->Find("ContinuBtn");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(Until([&] { return next->activeInHierarchy(); }));
    TapPath(next->FullPath());

    // Back on the map: the stars pop in, the next level is open, the guide stands at 3.
    ASSERT_TRUE(UntilScene(AppScenes::kLevelMap));
    ASSERT_TRUE(Until([] { return Icon(3) != nullptr; })) << "the map is built again";
    EXPECT_EQ(StarsShown(3), 3);
    EXPECT_FALSE(Icon(4)->isLocked);
    EXPECT_EQ(LevelGenerator::Instance()->guideLevel, 2);
    auto scale = [](int s) { return Icon(3)->starts[s]->transform().localScale().x; };
    EXPECT_LT(scale(0), 0.2f) << "the stars pop in";
    h().RunFor(1.2);
    for (int s = 0; s < 3; ++s)
        EXPECT_FLOAT_EQ(scale(s), 1.0f) << "star " << s;

    // To the menu and out by the back key pressed twice.
    TapPath(MapBack());
    ASSERT_TRUE(UntilScene(AppScenes::kMainMenu));
    h().Step();
    h().PressBack();
    EXPECT_TRUE(Shown("/Canvas/SystemToast"));
    EXPECT_FALSE(engine::Application::isQuitRequested());
    h().PressBack();
    ASSERT_TRUE(engine::Application::isQuitRequested());
    engine::Application::ClearQuitRequest();

    // A new process: the progress comes from the file; language and consent are not asked
    // again, calibration is.
    auto& store = UserLevelInfo::instance();
    store.plusSubLevelInfo.clear();
    store.InitializeData();
    Launch();
    EXPECT_FALSE(Shown("/Canvas/PimSelectLanguageUI"));
    EXPECT_FALSE(Shown("/Canvas/PimYinShi"));
    TapPath(portrait() ? "/Canvas/PimStartUI/content/BtnSetShuPing"
                       : "/Canvas/PimStartUI/content/BtnSetHengPing");
    CalibrateWithCard2();
    TapPath(portrait() ? "/Canvas/PimJiaoZhengUI/Content/BtnNext"
                       : "/Canvas/PimJiaoZhengUI/Content-Hp/BtnNext");
    ASSERT_TRUE(UntilScene(AppScenes::kMainMenu));
    OpenPlusMinusMap();
    h().RunFor(1.2);
    EXPECT_EQ(StarsShown(3), 3);
    EXPECT_EQ(StarsShown(2), 0);
    EXPECT_FALSE(Icon(4)->isLocked);
    EXPECT_TRUE(Icon(5)->isLocked);
    EXPECT_EQ(LevelGenerator::Instance()->guideLevel, 2) << "the level opened last";
}

INSTANTIATE_TEST_SUITE_P(Orientations, Journey, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace
}  // namespace cardmath
