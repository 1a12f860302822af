/*
 * Sets up the play scene on a headless engine with a virtual pad as its camera, and gives tests
 * the means to lay cards, pass time and read the display. Waiting goes through the pacer, which
 * lets the recogniser catch up with the pad before manual time moves on. Settings, scene options
 * and scenes are global, so the constructor resets the settings and the destructor clears what a
 * test leaves behind.
 */
#include "PlaySceneFixture.h"

#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/ObjectSprite2.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "platform/camera/VirtualPadCamera.h"
#include "recognition/ObjectDetector.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

namespace {
harness::Harness::Options ScreenFor(bool portrait) {
    harness::Harness::Options options;
    options.screenWidth = portrait ? 768 : 1024;
    options.screenHeight = portrait ? 1024 : 768;
    return options;
}
}  // namespace

PlaySceneFixture::PlaySceneFixture(bool portrait) : m_harness(ScreenFor(portrait)) {
    GameInfoSet::ResetToDefaults();
    GameInfoSet::isJiaoZhun = true;
    GameInfoSet::isShuPing = portrait;
    auto camera = std::make_unique<VirtualPadCamera>(VirtualPadCamera::ModesFor(portrait));
    // Taken before the camera is moved into the engine; the fixture shares the pad with it from
    // here on.
    m_pad = camera->sharedPad();
    m_harness.engine().SetCamera(std::move(camera));
}

PlaySceneFixture::~PlaySceneFixture() {
    // The destructor body runs before the members are destroyed, so the scenes go while the
    // harness and its engine still exist.
    engine::SceneManager::ClearScenes();
    PlayScene::SetOptions({});
    GameInfoSet::ResetToDefaults();
    engine::PlayerPrefs::Close();
}

void PlaySceneFixture::Open(CourseType course, int level, PlayScene::Autoplay autoplay) {
    Load(course, level, autoplay);
    // The first step builds the scene at its end; the second is the first full frame with the
    // scene in place.
    m_harness.Step();
    m_harness.Step();
    // A child lays cards once the screen has looked at the empty pad: until then a card would
    // be one left from before. The course's clocks stand still meanwhile.
    if (m_pad->cards().empty())
        m_pacer.WaitForClearPad(4);
}

void PlaySceneFixture::Load(CourseType course, int level, PlayScene::Autoplay autoplay) {
    auto& game = GameController::instance();
    game.SetCurrentCourseType(course);
    // Levels count from 1 for the tests and from 0 in the game: level 5 is index 4.
    game.curLevelIndex = level - 1;
    PlayScene::Options options;
    options.pad = m_pad;
    options.deskSimulator = true;
    options.autoplay = autoplay;
    PlayScene::SetOptions(options);
    PlayScene::Register();
    // Registered after the standard courses so that a factory given to UseCourse takes their
    // place; UseCourse must be called before Load or Open.
    for (const auto& [type, factory] : m_courses)
        PlayScene::RegisterCourse(type, factory);
    ASSERT_TRUE(engine::SceneManager::LoadScene(PlayScene::kBuildIndex));
}

bool PlaySceneFixture::Until(const std::function<bool()>& predicate, double seconds) {
    return m_pacer.Until(*m_pad, predicate, seconds);
}

bool PlaySceneFixture::Settle(double realSeconds) {
    return m_pacer.Settle(*m_pad, realSeconds);
}

std::uint64_t PlaySceneFixture::Detections() {
    const ObjectDetector* detector = ObjectDetector::Instance();
    return detector ? detector->detections() : 0;
}

void PlaySceneFixture::Run(double seconds) {
    Until([] { return false; }, seconds);
}

void PlaySceneFixture::Lay(std::initializer_list<vision::CardFace> faces) {
    // Centres the row on x = 105 with 32.5 between cards: one card lies at 105, two at 88.75 and
    // 121.25. Cards already on the pad stay there.
    float x = 105.0f - 16.25f * static_cast<float>(faces.size() - 1);
    for (vision::CardFace face : faces) {
        m_pad->AddCard(face, x, 150);
        x += 32.5f;
    }
}

std::string PlaySceneFixture::CenterText() const {
    return scene().detectedShow ? scene().detectedShow->centerText() : "";
}

bool PlaySceneFixture::PromptShown() const {
    return scene().clearTablePrompt && scene().clearTablePrompt->activeSelf();
}

int PlaySceneFixture::ShownThings() const {
    int shown = 0;
    // A sprite can be active while still scaled to zero, so the scale is checked too. The scene
    // must already be built.
    for (const auto& sprite : scene().things->showingSprites)
        if (sprite && sprite->colorSprite && sprite->colorSprite->activeInHierarchy() &&
            sprite->colorSprite->transform().localScale().x > 0)
            ++shown;
    return shown;
}

}  // namespace cardmath
