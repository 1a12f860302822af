/*
 * Shows the outcome of a level, either a success panel with up to three stars or a fail panel, and
 * holds back the background music meanwhile. Create builds both panels hidden and wires their
 * buttons. SetResult pauses the music, stores the two callbacks and opens one panel; the buttons
 * then run those callbacks. ClearResultUI puts the panels back to their hidden state and lets the
 * music go on after a delay. Start must have run for the music to be found, as it looks up the
 * object that Music reads from.
 */
#include "courses/visuals/LevelResultController.h"

#include "content/MyResourcesSimpleManager.h"
#include "courses/visuals/StarParticleCamera.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleBurst.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "shell/GameInfoSet.h"

#include <algorithm>
#include <string>

namespace cardmath {

namespace {

std::shared_ptr<const engine::Sprite> UiPicture(const char* name) {
    return MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>("Images/UI",
                                                                                    name);
}

engine::GameObject* Ui(const char* name, engine::GameObject* parent, engine::Vec2 size,
                       engine::Vec2 anchor = {0.5f, 0.5f}) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    auto* rt = object->rectTransform();
    rt->SetAnchors(anchor, anchor);
    rt->set_size(size);
    return object;
}

// A null sprite name gives an image without a picture, which the two panels use as a plain dimming
// layer.
engine::Image* Picture(engine::GameObject* object, const char* sprite, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->set_sprite(sprite ? UiPicture(sprite) : nullptr);
    image->set_color(color);
    return image;
}

engine::Text* Caption(engine::GameObject* parent, const char* text, int size, engine::Color ink,
                      engine::Vec2 box) {
    auto* caption = Ui("Text", parent, box)->AddComponent<engine::Text>();
    caption->set_text(text);
    caption->set_fontSize(size);
    caption->set_alignment(engine::TextAnchor::MiddleCenter);
    caption->set_color(ink);
    return caption;
}

engine::GameObject* Banner(const char* name, engine::GameObject* parent, const char* title,
                           engine::Vec2 anchor) {
    engine::GameObject* banner = Ui(name, parent, {560, 420}, anchor);
    Picture(banner, "panel", engine::Color::white())->set_raycastTarget(false);
    Caption(banner, title, 56, engine::Color::FromBytes(93, 64, 55), {520, 90})
        ->rectTransform()
        ->set_anchoredPosition({0, 120});
    return banner;
}

engine::Button* ActionButton(const char* name, engine::GameObject* parent, const char* caption,
                             engine::Color color, engine::Vec2 anchor) {
    engine::GameObject* object = Ui(name, parent, {300, 100}, anchor);
    Picture(object, "button", color);
    Caption(object, caption, 42, engine::Color::white(), {300, 96});
    return object->AddComponent<engine::Button>();
}

}  // namespace

LevelResultController* LevelResultController::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("LevelResultController", parent);
    root->rectTransform()->Stretch();

    // Success: a dimmed screen, the banner with three star places, Continue.
    engine::GameObject* success = engine::GameObject::CreateUI("sucessObj", root);
    success->rectTransform()->Stretch();
    Picture(success, nullptr, engine::Color{0, 0, 0, 0.45f});
    engine::GameObject* banner = Banner("levelSuccess", success, "참 잘했어요!", {0.5f, 1});
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    engine::GameObject* sparkles = Ui("StarParticleCamera", banner, {560, 420});
    auto* particles = sparkles->AddComponent<StarParticleCamera>();
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -150, 0 and 150, with the middle one 30 units higher than its
        // neighbours.
        const engine::Vec2 at{-150.0f + 150.0f * i, i == 1 ? -10.0f : -40.0f};
        engine::GameObject* slot = Ui(("StarSlot" + std::to_string(i)).c_str(), banner, {130, 130});
        slot->rectTransform()->set_anchoredPosition(at);
        Picture(slot, "star-slot", engine::Color::white())->set_raycastTarget(false);
        // The star lies exactly over its slot and starts hidden, so a star that was not earned
        // shows as the empty slot.
        engine::GameObject* star = Ui(("Star" + std::to_string(i)).c_str(), banner, {130, 130});
        star->rectTransform()->set_anchoredPosition(at);
        Picture(star, "star", engine::Color::white())->set_raycastTarget(false);
        star->SetActive(false);
        stars[static_cast<size_t>(i)] = star;
        engine::GameObject* burstObject =
            Ui(("Burst" + std::to_string(i)).c_str(), sparkles, {1, 1});
        burstObject->rectTransform()->set_anchoredPosition(at);
        auto* burst = burstObject->AddComponent<engine::ParticleBurst>();
        burst->sprite = UiPicture("sparkle");
        // The seeds 7, 8 and 9 give each burst a different one.
        burst->seed = static_cast<std::uint32_t>(7 + i);
        burstObject->SetActive(false);
        // Added in star order, so burst i belongs to star i.
        particles->StarParticles.push_back(burst);
    }
    // Sparkles fly over the stars.
    sparkles->SetAsLastSibling();
    sparkles->SetActive(false);
    engine::Button* next = ActionButton("ContinuBtn", success, "계속하기",
                                        engine::Color::FromBytes(67, 160, 71), {0.5f, 1});

    // Fail: a dimmed screen, the banner, Once-more.
    engine::GameObject* fail = engine::GameObject::CreateUI("failObj", root);
    fail->rectTransform()->Stretch();
    Picture(fail, nullptr, engine::Color{0, 0, 0, 0.45f});
    engine::GameObject* failBanner = Banner("levelFail", fail, "다시 해 볼까요?", {0.5f, 0.5f});
    Caption(failBanner, "조금만 더 연습해요", 40, engine::Color::FromBytes(121, 85, 72), {520, 80})
        ->rectTransform()
        ->set_anchoredPosition({0, -20});
    engine::Button* again = ActionButton("OncemoreBtn", fail, "다시 하기",
                                         engine::Color::FromBytes(255, 143, 0), {0.5f, 0.5f});

    auto* result = root->AddComponent<LevelResultController>();
    result->sucessObj = success;
    result->failObj = fail;
    result->stars = stars;
    result->starParticleCamera = particles;
    next->onClick().AddListener(result, [result] { result->ContinuBtnClicked(); });
    again->onClick().AddListener(result, [result] { result->OncemoreBtnClicked(); });
    // ApplyLayout does nothing until both panels are set, so a call from Awake before that point
    // has no effect and the layout is applied here.
    result->ApplyLayout(GameInfoSet::isShuPing);
    success->SetActive(false);
    fail->SetActive(false);
    return result;
}

// Places the banners and buttons for one of two screen layouts. Children are found by name, so the
// names used in Create and here must stay the same.
void LevelResultController::ApplyLayout(bool isShuPing) {
    if (!sucessObj || !failObj)
        return;
    auto place = [](engine::GameObject* o, engine::Vec2 at, float scale) {
        if (!o)
            return;
        o->rectTransform()->set_anchoredPosition(at);
        o->transform().set_localScale({scale, scale, 1});
    };
    const float panel = isShuPing ? 1 : 1.01f;
    sucessObj->transform().set_localScale({panel, panel, 1});
    // The success banner gets scale 0 in both layouts because SetResult grows it to its real size
    // when the panel opens.
    place(sucessObj->Find("levelSuccess"),
          isShuPing ? engine::Vec2{0, -474} : engine::Vec2{0, -159}, 0);
    place(sucessObj->Find("ContinuBtn"),
          isShuPing ? engine::Vec2{0, -781} : engine::Vec2{0, -415.8f}, isShuPing ? 1 : 0.5767f);
    if (!isShuPing)
        failObj->transform().set_localScale({1.01f, 1.01f, 1});
    place(failObj->Find("levelFail"), isShuPing ? engine::Vec2{0, 165} : engine::Vec2{0, 49},
          isShuPing ? 1 : 0.53517f);
    if (engine::GameObject* again = failObj->Find("OncemoreBtn")) {
        const float s = isShuPing ? 1 : 0.68867f;
        again->transform().set_localScale({s, s, 1});
        again->rectTransform()->set_anchoredPosition({0, isShuPing ? -120.0f : -110.0f});
    }
}

void LevelResultController::Awake() {
    ApplyLayout(GameInfoSet::isShuPing);
}

// Gives null before Start has found the object, or when that object has no audio source, so
// callers test the result.
engine::AudioSource* LevelResultController::Music() const {
    return BGM ? BGM->GetComponent<engine::AudioSource>() : nullptr;
}

void LevelResultController::Start() {
    BGM = engine::GameObject::FindByName("PlaySceneBGM");
    PlayBGM();
}

void LevelResultController::PlayBGM() {
    // The music component may start after this one and play it itself: never restart it,
    // and never play a source that has no music yet.
    engine::AudioSource* music = Music();
    // A paused source is left alone too, which keeps the pause made by SetResult in force.
    if (music && music->clip() && !music->isPlaying() && !music->isPaused())
        music->Play();
}

void LevelResultController::OnDisable() {
    if (engine::AudioSource* music = Music())
        music->Stop();
}

// Opens the panel for the result. On failure only the replay button is on show, the star count is
// not used and the method returns early. Both callbacks are stored before that branch.
void LevelResultController::SetResult(bool resut, int32_t starsCount, engine::Callback<void()> next,
                                      engine::Callback<void()> replay) {
    // A resume still pending from ClearResultUI would otherwise start the music again under the
    // new panel.
    CancelAfter(m_resume);
    if (engine::AudioSource* music = Music(); music && music->isPlaying())
        music->Pause();
    nextAction = std::move(next);
    replayAction = std::move(replay);
    if (!resut) {
        failObj->SetActive(true);
        return;
    }
    sucessObj->SetActive(true);
    // The count is held to the number of star places: 5 becomes 3 and -1 becomes 0, so ShowStars
    // never indexes past the array.
    showStarCount = std::clamp(starsCount, 0, static_cast<int32_t>(stars.size()));
    showStarIndex = 0;
    // An earlier run shares showStarIndex with the new one, so it has to stop first.
    StopCoroutine(m_stars);
    m_stars = StartCoroutine(ShowStars());
    if (starParticleCamera)
        starParticleCamera->ShowStars(showStarCount);
    if (engine::GameObject* banner = sucessObj->Find("levelSuccess")) {
        // The end size depends on the layout and has to be set here, as ApplyLayout leaves this
        // banner at zero.
        const float to = GameInfoSet::isShuPing ? 1 : 0.374f;
        engine::Tweens::Scale(banner, {to, to, 1}, 0.1f);
    }
}

// Pops the earned stars up from left to right. Each takes 0.3 seconds but the next starts after
// 0.2, so they overlap: three stars start at about 0, 0.2 and 0.4 seconds and the last settles at
// about 0.7.
engine::Routine LevelResultController::ShowStars() {
    for (showStarIndex = 0; showStarIndex < showStarCount; ++showStarIndex) {
        if (auto& star = stars[static_cast<size_t>(showStarIndex)]) {
            star->SetActive(true);
            // Starting at 0.3 gives the tween room to grow, and OutBack carries the star slightly
            // past full size before it settles.
            star->transform().set_localScale({0.3f, 0.3f, 1});
            engine::Tweens::Scale(star.get(), {1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack);
        }
        co_await engine::WaitSeconds{0.2};
    }
}

// Leaves the panel open and the music paused; what happens next is up to the callback given to
// SetResult.
void LevelResultController::ContinuBtnClicked() {
    nextAction();
}

// The panels are cleared before the callback runs, so anything the replay shows through this
// controller is not hidden again afterwards.
void LevelResultController::OncemoreBtnClicked() {
    ClearResultUI();
    replayAction();
}

// Hides both panels whichever was open, so it needs no record of the last result. The star routine
// is stopped first, or it could switch on more stars after they are hidden here.
void LevelResultController::ClearResultUI() {
    StopCoroutine(m_stars);
    sucessObj->SetActive(false);
    // Back to zero, so the next success grows the banner from nothing again.
    if (engine::GameObject* banner = sucessObj->Find("levelSuccess"))
        banner->transform().set_localScale({0, 0, 1});
    failObj->SetActive(false);
    for (auto& star : stars)
        if (star)
            star->SetActive(false);
    // The music returns 3 seconds later, and only if it is still paused then, so a source that was
    // stopped meanwhile is not started. The handle is kept so that SetResult can cancel the wait.
    m_resume = After(3, [this] {
        if (engine::AudioSource* music = Music(); music && music->isPaused())
            music->UnPause();
    });
}

}  // namespace cardmath
