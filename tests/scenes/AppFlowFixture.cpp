/*
 * Plays the app as a user would, from first launch to the main menu, on a headless engine with a
 * virtual pad as camera. Launch configures and loads the start scene, FirstLaunchChoices and
 * CalibrateWithCard2 pass its screens, and WalkToMenu chains them in that order. The helpers share
 * one harness and one pad; they tap by object path, step the engine and wait until a condition
 * holds.
 */
#include "AppFlowFixture.h"

#include <chrono>
#include <thread>

#include "account/DataManager.h"
#include "cards/CardFace.h"
#include "courses/GameController.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "scenes/AppScenes.h"
#include "scenes/LevelMap.h"
#include "scenes/PimJiaoZhengUI.h"
#include "scenes/StartScreens.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

namespace cardmath {

AppFlowFixture::AppFlowFixture() {
    m_harness = std::make_unique<harness::Harness>();
    m_pad = std::make_shared<VirtualPad>();
    // The pacer is built on the harness, so it comes after it here and is released before it in
    // the destructor.
    m_pacer = std::make_unique<PadPacer>(*m_harness);
}

AppFlowFixture::~AppFlowFixture() {
    // Scenes go first, while the engine they live in still exists. The resets that follow undo
    // settings held outside the fixture, which would otherwise carry over into the next test.
    engine::SceneManager::ClearScenes();
    AppScenes::SetOptions({});
    GameInfoSet::ResetToDefaults();
    // The language chosen at start-up is process-wide.
    GlobalValue::currentLang = "EN";
    DataManager::instance().ReloadData();
    engine::Time::set_timeScale(1);
    m_pacer.reset();
    m_harness.reset();
    engine::PlayerPrefs::Close();
}

void AppFlowFixture::Launch(bool autoplay) {
    GameInfoSet::ResetToDefaults();
    GameController::instance().isFromMainMenuToLevelScene = true;
    GameController::instance().isCurLevelSuccess = false;
    AppScenes::Options options;
    options.pad = m_pad;
    options.deskSimulator = true;
    options.autoplay = autoplay;
    // Options and camera choice must be in place before the scenes are registered and the first
    // one is loaded.
    AppScenes::SetOptions(options);
    AppScenes::UsePadCameraFor(true);
    AppScenes::Register();
    ASSERT_TRUE(engine::SceneManager::LoadScene(AppScenes::kStart));
    m_harness->Step();
    m_harness->Step();
}

int AppFlowFixture::Scene() const {
    return engine::SceneManager::GetActiveScene().buildIndex;
}

bool AppFlowFixture::Until(const std::function<bool()>& predicate, double seconds) {
    // The limit is engine time turned into a number of frames: at 1/60 s a frame, 10 seconds give
    // about 600. The added 1 makes up for truncation and leaves one step even for 0 seconds.
    const int frames = static_cast<int>(seconds / m_harness->frameSeconds()) + 1;
    for (int i = 0; i < frames; ++i) {
        if (predicate())
            return true;
        // The detector's worker runs in real time, so a short real pause before each step gives it
        // a chance to finish.
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        m_harness->Step();
    }
    // The last step may have met the condition, so it is tested once more.
    return predicate();
}

bool AppFlowFixture::UntilScene(int buildIndex, double seconds) {
    return Until([&] { return Scene() == buildIndex; }, seconds);
}

bool AppFlowFixture::Quick(const std::function<bool()>& predicate, double seconds) {
    return m_pacer->Until(*m_pad, predicate, seconds);
}

void AppFlowFixture::TapPath(const std::string& path) {
    EXPECT_TRUE(m_harness->Tap(path)) << path;
    // One frame lets the app react to the tap before the caller looks at the result.
    m_harness->Step();
}

bool AppFlowFixture::Shown(const std::string& path) const {
    engine::GameObject* go = engine::GameObject::FindByPath(path);
    // A path that does not exist counts as not shown, so a negative check also passes when the
    // object is absent.
    return go && go->activeInHierarchy();
}

std::string AppFlowFixture::TextAt(const std::string& path) const {
    engine::GameObject* go = engine::GameObject::FindByPath(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    // The placeholder names the path, so a failed comparison tells which object or text was not
    // found.
    return text ? text->text() : std::string("<none at ") + path + ">";
}

void AppFlowFixture::FirstLaunchChoices(bool portrait) {
    ASSERT_TRUE(Shown("/Canvas/PimSelectLanguageUI"));
    TapPath("/Canvas/PimSelectLanguageUI/ImgBg/BtnHy");
    ASSERT_TRUE(Shown("/Canvas/PimYinShi"));
    TapPath("/Canvas/PimYinShi/Content/ToggleGou");
    TapPath("/Canvas/PimYinShi/Content/BtnOk");
    ASSERT_FALSE(Shown("/Canvas/PimYinShi"));
    TapPath(portrait ? "/Canvas/PimStartUI/content/BtnSetShuPing"
                     : "/Canvas/PimStartUI/content/BtnSetHengPing");
    ASSERT_TRUE(Shown("/Canvas/PimJiaoZhengUI"));
}

void AppFlowFixture::CalibrateWithCard2() {
    // Each orientation has its own content branch, so this must run after the orientation has been
    // chosen.
    const std::string tip = GameInfoSet::isShuPing ? "/Canvas/PimJiaoZhengUI/Content/TipText"
                                                   : "/Canvas/PimJiaoZhengUI/Content-Hp/TipText";
    ASSERT_EQ(TextAt(tip), PimStartUI::kInstruction);
    m_pad->AddCard(vision::CardFace::Digit2, 105, 150);
    ASSERT_TRUE(Until([&] { return TextAt(tip) == PimJiaoZhengUI::kRecognised; }, 20))
        << TextAt(tip);
    EXPECT_TRUE(GameInfoSet::isJiaoZhun);
    // Takes the card away so that the next screen does not read it as input.
    m_pad->Clear();
}

void AppFlowFixture::WalkToMenu(bool portrait, bool autoplay) {
    // A failed ASSERT inside one of these helpers leaves only that helper; the calls after it
    // still run.
    Launch(autoplay);
    FirstLaunchChoices(portrait);
    CalibrateWithCard2();
    TapPath(portrait ? "/Canvas/PimJiaoZhengUI/Content/BtnNext"
                     : "/Canvas/PimJiaoZhengUI/Content-Hp/BtnNext");
    ASSERT_TRUE(UntilScene(AppScenes::kMainMenu, 10));
    h().Step();
}

std::string AppFlowFixture::IconPath(int level) {
    return "/Canvas/Map/BackgroundImage/Level" + std::to_string(level);
}

LevelDescribe* AppFlowFixture::Icon(int level) {
    engine::GameObject* go = engine::GameObject::FindByPath(IconPath(level));
    // Null when the current scene has no such icon or the object lacks the component.
    return go ? go->GetComponent<LevelDescribe>() : nullptr;
}

int AppFlowFixture::StarsShown(int level) {
    LevelDescribe* icon = Icon(level);
    // A level without an icon counts 0, the same as an icon with no star lit. Null entries are
    // skipped, and activeSelf looks at the star's own state, not its parents'.
    int n = 0;
    if (icon)
        for (const auto& star : icon->starts)
            n += star && star->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace cardmath
