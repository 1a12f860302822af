/*
 * Plays the app from the outside by pushing pointer events into the engine, as a finger would.
 * Update runs a small state machine: the active scene picks the branch, m_step says what has been
 * done there, and m_shownAt holds back taps until a screen has been up for a while. Tap sends a
 * press and leaves the release to the next Update, so one tap takes two frames. UI objects are
 * found by their full path, so renaming or moving one in a scene stops the journey at that point.
 */
#include "scenes/JourneyChild.h"

#include "cards/CardFace.h"
#include "content/UserLevelInfo.h"
#include "courses/GameController.h"
#include "courses/visuals/LevelResultController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputEvent.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/camera/VirtualPad.h"
#include "scenes/AppScenes.h"
#include "scenes/PimJiaoZhengUI.h"
#include "scenes/PlayScene.h"
#include "scenes/ScriptedChild.h"

namespace cardmath {

using engine::GameObject;

namespace {

bool Shown(const std::string& path) {
    GameObject* go = GameObject::FindByPath(path);
    return go && go->activeInHierarchy();
}

std::string TextAt(const std::string& path) {
    GameObject* go = GameObject::FindByPath(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

}  // namespace

// The orientation is stored only after AddComponent returns, so code that runs while the component
// is being added still sees the default, portrait.
JourneyChild* JourneyChild::Create(bool portrait) {
    GameObject* go = GameObject::Create("JourneyChild");
    GameObject::DontDestroyOnLoad(go);
    auto* child = go->AddComponent<JourneyChild>();
    child->m_portrait = portrait;
    return child;
}

bool JourneyChild::Tap(const std::string& path) {
    GameObject* go = GameObject::FindByPath(path);
    engine::Engine* engine = engine::Engine::Current();
    if (!go || !go->activeInHierarchy() || !go->rectTransform() || !engine)
        return false;
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. World y counts from
    // the bottom and input y from the top: on a screen 800 high, a centre at y 200 is pressed at y
    // 600.
    const auto corners = go->rectTransform()->GetWorldCorners();
    const engine::Vec2 centre = (corners[0] + corners[2]) / 2;
    // Input positions are window pixels from the top left.
    const engine::Vec2 window{centre.x, static_cast<float>(engine::Screen::height()) - centre.y};
    engine->PushInput(engine::InputEvent::Of(engine::InputEventType::PointerMove, window));
    engine->PushInput(engine::InputEvent::Of(engine::InputEventType::PointerDown, window));
    // The release point is kept as numbers, not looked up again, because the press may already
    // have hidden or moved the object. Restarting m_shownAt spaces out the taps, so a button that
    // stays on screen is not pressed again on every frame.
    m_releasePending = true;
    m_releaseX = window.x;
    m_releaseY = window.y;
    m_shownAt = engine::Time::unscaledTimeAsDouble();
    return true;
}

void JourneyChild::Arrived(const std::string& screen) {
    // Called on every frame a screen is up; only a change of name restarts the look timer and
    // writes to the log.
    if (screen == m_lastScreen)
        return;
    m_lastScreen = screen;
    m_shownAt = engine::Time::unscaledTimeAsDouble();
    engine::Log::Info("cardmath: screen ", screen);
}

void JourneyChild::Update() {
    if (m_finished)
        return;
    // A pending release goes out before anything else, and the frame ends there. Press and release
    // thus reach the engine in separate frames, and no new tap can start while the pointer is
    // still down.
    if (m_releasePending) {
        m_releasePending = false;
        if (engine::Engine* engine = engine::Engine::Current())
            engine->PushInput(engine::InputEvent::Of(engine::InputEventType::PointerUp,
                                                     {m_releaseX, m_releaseY}));
        return;
    }
    const int scene = engine::SceneManager::GetActiveScene().buildIndex;
    // The first frame in a new scene restarts the timer before it is read below, so nothing is
    // tapped in that frame.
    if (scene != m_scene) {
        m_scene = scene;
        m_shownAt = engine::Time::unscaledTimeAsDouble();
    }
    // A child looks before tapping; the screen's own tweens and loads settle meanwhile.
    const bool looked = engine::Time::unscaledTimeAsDouble() - m_shownAt >= kLookSeconds;
    switch (scene) {
        case AppScenes::kStart:
            // Once Calibrate has moved the step to Menu, neither call runs any more and the child
            // just waits for the main menu to load.
            if (m_step == Step::Start || m_step == Step::Calibrating)
                StartScene();
            if (looked && m_step == Step::Calibrating)
                Calibrate();
            break;
        case AppScenes::kMainMenu:
            Arrived(AppScenes::kMainMenuName);
            if (looked && m_step == Step::Menu &&
                Tap(m_portrait ? "/Canvas/MainUI/Content/Btn_Plus"
                               : "/Canvas/MainUI/Content-hp/Btn_Plus"))
                m_step = Step::Map;
            break;
        case AppScenes::kLevelMap:
            Arrived(AppScenes::kLevelMapName);
            // The step, not the scene, tells the visits to the map apart: Map picks a level, Play
            // means the level has been left, and BackOnMap ends the journey after one more look.
            // Opening matches no branch, so a level is not picked twice while its scene loads.
            if (m_step == Step::Play) {  // back from the level
                m_step = Step::BackOnMap;
                m_shownAt = engine::Time::unscaledTimeAsDouble();
            } else if (m_step == Step::BackOnMap && looked) {
                m_finished = true;
            } else if (m_step == Step::Map && looked) {
                PickLevel();
            }
            break;
        case AppScenes::kPlay: {
            Arrived(PlayScene::kName);
            m_step = Step::Play;
            ScriptedChild* player = ScriptedChild::Instance();
            // Until the scripted child is done and the result screen exists there is nothing to
            // do. After that the summary is copied on each frame, and Continue is tapped again
            // every kLookSeconds for as long as it stays visible.
            LevelResultController* result = PlayScene::objects().result.get();
            if (!player || !player->finished() || !result || !result->sucessObj)
                break;
            m_summary = player->summary();
            GameObject* next = result->sucessObj->Find("ContinuBtn");
            if (next && next->activeInHierarchy()) {
                if (looked)
                    Tap(next->FullPath());
            } else if (result->failObj && result->failObj->activeInHierarchy()) {
                m_finished = true;  // not passed: the map has nothing new to show
            }
            break;
        }
        default:
            break;
    }
}

// Goes by what is visible, not by a fixed sequence, so a screen the app skips is skipped here too.
// The order of the tests decides when several are active at once: language first, orientation
// last.
void JourneyChild::StartScene() {
    const bool looked = engine::Time::unscaledTimeAsDouble() - m_shownAt >= kLookSeconds;
    if (Shown("/Canvas/PimSelectLanguageUI")) {
        Arrived("language");
        if (looked)
            Tap("/Canvas/PimSelectLanguageUI/ImgBg/BtnHy");
    } else if (Shown("/Canvas/PimYinShi")) {
        Arrived("privacy notice");
        auto* toggle = GameObject::FindByPath("/Canvas/PimYinShi/Content/ToggleGou");
        if (looked && toggle && !m_ticked) {
            // m_ticked takes the result of Tap, so a failed tap is tried again. Without the flag
            // the next look would tap the toggle a second time and untick it; with it, the next
            // look goes on to the OK button.
            m_ticked = Tap("/Canvas/PimYinShi/Content/ToggleGou");
        } else if (looked) {
            Tap("/Canvas/PimYinShi/Content/BtnOk");
        }
    } else if (Shown("/Canvas/PimJiaoZhengUI")) {
        Arrived("calibration");
        m_step = Step::Calibrating;
    } else if (Shown("/Canvas/PimStartUI/content/BtnSetShuPing")) {
        Arrived("orientation");
        // Choosing an orientation leads to calibration, so the card counts as not yet laid each
        // time this screen shows.
        m_cardLaid = false;
        if (looked)
            Tap(m_portrait ? "/Canvas/PimStartUI/content/BtnSetShuPing"
                           : "/Canvas/PimStartUI/content/BtnSetHengPing");
    }
}

// Works over several frames: lay the card once, wait until the tip text reports it as recognised,
// then clear the pad and tap Next. Without a virtual pad it does nothing and the step stays at
// Calibrating.
void JourneyChild::Calibrate() {
    const std::shared_ptr<VirtualPad>& pad = AppScenes::options().pad;
    const std::string layout =
        m_portrait ? "/Canvas/PimJiaoZhengUI/Content/" : "/Canvas/PimJiaoZhengUI/Content-Hp/";
    if (!pad)
        return;
    if (!m_cardLaid) {
        pad->AddCard(vision::CardFace::Digit2, 105, 150);
        m_cardLaid = true;
        return;
    }
    if (TextAt(layout + "TipText") != PimJiaoZhengUI::kRecognised)
        return;
    pad->Clear();
    if (Tap(layout + "BtnNext"))
        m_step = Step::Menu;
}

void JourneyChild::PickLevel() {
    const auto* levels = UserLevelInfo::instance().GetLevelInfo(CourseType::PlusSub);
    // Level 1 is the fallback when there is no progress list or no unlocked level is below three
    // stars. With level 1 at 3 stars and level 2 unlocked at 2, the loop stops at level 2.
    int pick = 1;
    if (levels)
        for (const auto& level : *levels)
            if (!level.isLock && level.score < 3.0f) {
                pick = level.index;
                break;
            }
    // The path relies on the names LevelGenerator gives its icons, "Level1" upwards. The step
    // moves on only if the icon was there to tap; otherwise the pick is repeated on a later frame.
    if (Tap("/Canvas/Map/BackgroundImage/Level" + std::to_string(pick)))
        m_step = Step::Opening;
}

}  // namespace cardmath
