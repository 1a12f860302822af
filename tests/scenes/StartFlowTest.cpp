/*
 * Walks the app from launch through language, consent, orientation and calibration to the main
 * menu, by tapping the screens' own buttons. Each step is checked by what is shown, what is stored
 * in the preferences and what the process-wide settings hold. Portrait and landscape use separate
 * layouts under different content nodes, so the paths depend on the orientation chosen earlier.
 * Stored preferences last across a second Launch within a test, which is how the repeat-launch
 * behaviour is checked.
 */
#include "AppFlowFixture.h"

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "recognition/ObjectDetector.h"
#include "scenes/AppScenes.h"
#include "scenes/PrepareData.h"
#include "scenes/StartScreens.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

namespace cardmath {
namespace {

class StartFlow : public AppFlowFixture {
protected:
    // The menu's title box stays clear of the first row of course buttons and, in portrait,
    // of the account bar above it (in landscape the bar sits below the title, at its side).
    void ExpectTitleClear(const std::string& content, bool barAbove) {
        // World corners run from the bottom left clockwise, so [0] has the lower edge's y and [1]
        // the upper edge's. With y pointing up, the title is clear of the buttons when its [0].y
        // is above their [1].y.
        auto corners = [](const std::string& path) {
            return engine::GameObject::FindByPath(path)->rectTransform()->GetWorldCorners();
        };
        const auto title = corners("/Canvas/MainUI/Title");
        EXPECT_GT(title[0].y, corners("/Canvas/MainUI/" + content + "/Btn_Recognition")[1].y);
        if (barAbove) {
            EXPECT_LT(title[1].y, corners("/Canvas/MainUI/AccountBar/BtnLogin")[0].y);
        }
    }
};

TEST_F(StartFlow, FirstLaunchChoosesCalibratesWithTheCard2AndReachesTheMenu) {
    WalkToMenu(true);
    // The default of -1 tells a value that was never stored from a stored 0, which stands for
    // consent not given.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameInfoSet::isAgreeKey, -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PimSelectLanguageUI::kLanguageKey, -1),
              static_cast<int>(MyLanguage::hy));
    EXPECT_TRUE(GameInfoSet::isStartJiSuanXiuXiTime) << "the rest reminder counts from here";
    EXPECT_TRUE(Shown("/Canvas/MainUI/Content/Btn_Count"));
    EXPECT_FALSE(Shown("/Canvas/MainUI/Content-hp"));
    ExpectTitleClear("Content", true);
    // Korean was chosen: the account bar speaks it too.
    EXPECT_EQ(TextAt("/Canvas/MainUI/AccountBar/BtnLogin/nText"), "로그인");
    // The process-wide objects were made by the loader and survive the scene change.
    for (const char* name : {"ButtonSoundController", "MyLevelDataMgr", "RestPromptCanvas"}) {
        // Looked up after the menu is reached, so finding the object shows it outlived the start
        // scene; the persistent flag is checked as well.
        engine::GameObject* go = engine::GameObject::FindByName(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(go->isPersistent()) << name;
    }
    EXPECT_EQ(ObjectDetector::Instance(), nullptr) << "the start scene's detector went with it";

    // A second launch asks neither language nor consent again, and calibrates afresh.
    GlobalValue::currentLang = "EN";
    // Overwritten with another language so that "KO" after the launch can only come from the
    // stored preference, not from a value left in memory.
    Launch();
    EXPECT_FALSE(Shown("/Canvas/PimSelectLanguageUI"));
    EXPECT_EQ(GlobalValue::currentLang, "KO") << "the stored choice";
    EXPECT_FALSE(Shown("/Canvas/PimYinShi"));
    EXPECT_TRUE(Shown("/Canvas/PimStartUI/content/BtnSetShuPing"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("jibie")) << "calibration keys go at each launch";
}

TEST_F(StartFlow, InLandscapeTheScreenTurnsAndTheLandscapeCameraReadsTheCard) {
    Launch();
    // False picks landscape, the opposite of the true passed for portrait in the other tests.
    FirstLaunchChoices(false);
    EXPECT_FALSE(GameInfoSet::isShuPing);
    EXPECT_GT(engine::Screen::width(), engine::Screen::height());
    // Calibration shows the landscape content node and hides the portrait one; the menu does the
    // same with its own pair below.
    EXPECT_TRUE(Shown("/Canvas/PimJiaoZhengUI/Content-Hp/BtnNext"));
    EXPECT_FALSE(Shown("/Canvas/PimJiaoZhengUI/Content"));
    auto* canvas = engine::GameObject::FindByPath("/Canvas")->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->referenceResolution().x, 1024);
    CalibrateWithCard2();
    ASSERT_NE(ObjectDetector::Instance(), nullptr);
    // The landscape value differs from the 1.9 expected for portrait in the next test, so a
    // detector using the wrong row is noticed.
    EXPECT_EQ(ObjectDetector::Instance()->jibie, 1.6f) << "the landscape row's scale";
    TapPath("/Canvas/PimJiaoZhengUI/Content-Hp/BtnNext");
    ASSERT_TRUE(UntilScene(AppScenes::kMainMenu));
    h().Step();
    EXPECT_TRUE(Shown("/Canvas/MainUI/Content-hp/Btn_Count"));
    EXPECT_FALSE(Shown("/Canvas/MainUI/Content"));
    ExpectTitleClear("Content-hp", false);
}

TEST_F(StartFlow, BackFromLandscapeCalibrationAndPortraitRestartsTheDetectorWithItsRow) {
    Launch();
    FirstLaunchChoices(false);
    // Back is pressed only once the landscape detector is running, so that there is a running
    // detection to restart.
    ASSERT_TRUE(Until(
        [] { return ObjectDetector::Instance() && ObjectDetector::Instance()->isDetecting(); }));
    TapPath("/Canvas/PimJiaoZhengUI/Content-Hp/Btn_Back");
    EXPECT_TRUE(GameInfoSet::isShuPing);
    EXPECT_LT(engine::Screen::width(), engine::Screen::height());
    ASSERT_TRUE(Shown("/Canvas/PimStartUI/content/BtnSetShuPing"));
    TapPath("/Canvas/PimStartUI/content/BtnSetShuPing");
    // Waiting for isDetecting alone could be satisfied by the earlier landscape run. Asking for
    // 1.9 in the same condition accepts only a detector that works with the portrait row.
    ASSERT_TRUE(Until([] {
        auto* d = ObjectDetector::Instance();
        return d && d->isDetecting() && d->jibie == 1.9f;
    })) << "the portrait tablet's row after the restart";
    // Reading the card again shows that the restarted detector really works, beyond having the
    // right scale.
    CalibrateWithCard2();
}

TEST_F(StartFlow, ConsentUntickedStoresZeroAndShowsAgainNextLaunch) {
    Launch();
    TapPath("/Canvas/PimSelectLanguageUI/ImgBg/BtnZh");
    EXPECT_EQ(GameInfoSet::myLanguage, MyLanguage::zh);
    TapPath("/Canvas/PimYinShi/Content/BtnOk");
    // Pressing OK without the tick stores 0, not nothing: a missing key would give -1 here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameInfoSet::isAgreeKey, -1), 0);
    EXPECT_FALSE(Shown("/Canvas/PimYinShi"));
    // The consent gates nothing: the start screen works.
    TapPath("/Canvas/PimStartUI/content/BtnSetShuPing");
    EXPECT_TRUE(Shown("/Canvas/PimJiaoZhengUI"));
    // The two stored choices act differently: the language is kept and not asked again, while a
    // consent of 0 brings its dialog back.
    Launch();
    EXPECT_TRUE(Shown("/Canvas/PimYinShi"));
    EXPECT_FALSE(Shown("/Canvas/PimSelectLanguageUI"));
    EXPECT_EQ(GameInfoSet::myLanguage, MyLanguage::zh);
}

TEST_F(StartFlow, AMissingProcessWideTemplateIsNamedAndTheUserMayGoOn) {
    Launch();
    FirstLaunchChoices(true);
    // Removed before Next is pressed, because the loader that follows makes the process-wide
    // objects from their templates.
    engine::Resources::UnregisterPrefab("Prefabs/RestPromptCanvas");
    TapPath("/Canvas/PimJiaoZhengUI/Content/BtnNext");
    ASSERT_TRUE(Until(
        [] { return PrepareData::Instance() && !PrepareData::Instance()->missing().empty(); }));
    EXPECT_TRUE(Shown("/Canvas/PrepareData/MissingDialog"));
    EXPECT_NE(
        TextAt("/Canvas/PrepareData/MissingDialog/Content/Text/Text").find("RestPromptCanvas"),
        std::string::npos);
    // Five seconds pass without a tap to show that the loader does not move on by itself.
    h().RunFor(5);
    EXPECT_EQ(Scene(), AppScenes::kStart) << "waits for the user";
    TapPath("/Canvas/PrepareData/MissingDialog/Content/BtnGoOn");
    EXPECT_TRUE(UntilScene(AppScenes::kMainMenu));
    // One missing template does not keep the loader from making the other objects.
    EXPECT_NE(engine::GameObject::FindByName("ButtonSoundController"), nullptr);
}

TEST_F(StartFlow, NextWithoutTheCardStillLeadsOnAndHidesAtTheFirstPress) {
    Launch();
    FirstLaunchChoices(true);
    TapPath("/Canvas/PimJiaoZhengUI/Content/BtnNext");
    EXPECT_FALSE(Shown("/Canvas/PimJiaoZhengUI"));
    // Set by pressing Next even though no card was shown to the camera.
    EXPECT_TRUE(GameInfoSet::isJiaoZhun);
    // Tap returns false because the button's screen is already hidden, so the loading cannot be
    // started twice from here.
    EXPECT_FALSE(h().Tap("/Canvas/PimJiaoZhengUI/Content/BtnNext")) << "no second press";
    EXPECT_TRUE(UntilScene(AppScenes::kMainMenu));
}

}  // namespace
}  // namespace cardmath
