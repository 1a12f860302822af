/*
 * Provides the loading overlay and the back key toast that scenes add to their canvas. Both hide
 * themselves in Awake and come back through LoadNextScene or Play, which also move them to the
 * front. The back key is watched by a separate component on the canvas, because an inactive toast
 * gets no updates of its own.
 */
#include "scenes/NavigationParts.h"

#include "engine/Application.h"
#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Slider.h"
#include "engine/Tweens.h"
#include "scenes/UiParts.h"

namespace cardmath {

using engine::Color;
using engine::GameObject;

void PimLoadNextScene::Awake() {
    gameObject()->SetActive(false);
}

void PimLoadNextScene::LoadNextScene(int level) {
    // A load that has started blocks later requests, so the first target wins.
    if (m_loading)
        return;
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    m_loading = engine::SceneManager::LoadSceneAsync(level);
    // A load that could not start leaves m_loading null: the overlay hides again and another
    // request is accepted.
    if (!m_loading)
        gameObject()->SetActive(false);
}

void PimLoadNextScene::Update() {
    if (m_loading && slider)
        slider->SetValueWithoutNotify(m_loading->progress());
}

void SystemToast::Awake() {
    gameObject()->SetActive(false);
}

void SystemToast::Play() {
    m_playing = true;
    gameObject()->SetActive(true);
    gameObject()->SetAsLastSibling();
    // Must come before the new tweens: an old timer left running would hide the replayed toast too
    // early.
    engine::Tweens::Kill(gameObject());
    gameObject()->transform().set_localScale({0.8f, 0.8f, 1});
    // Scale and timer both run on unscaled time, so the toast still ends while game time is
    // paused.
    engine::Tweens::Scale(gameObject(), 1.0f, 0.2f).SetUnscaled();
    engine::Tweens::Wait(gameObject(), kShowSeconds)
        .SetUnscaled()
        .OnComplete(engine::Bind(this, [this] { AnimationCompleted(); }));
}

void SystemToast::AnimationCompleted() {
    m_playing = false;
    gameObject()->SetActive(false);
}

void SystemButtonController::Update() {
    // A release whose press left another screen is not this screen's.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        m_pressed = true;
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape) || !m_pressed)
        return;
    m_pressed = false;
    // The decision falls on release. With the toast up for 2 s, a second release after 1.5 s
    // quits, while one after 2.5 s only shows the toast again.
    if (toast && toast->isPlaying()) {
        engine::Log::Info("SystemButtonController: back pressed twice; closing the app");
        engine::Application::Quit();
    } else if (toast) {
        toast->Play();
    }
}

void BuildLoadingOverlay(GameObject* canvas) {
    GameObject* overlay = ui::Fill("LoadingScene", canvas);
    ui::Paint(overlay, Color::FromBytes(255, 250, 235, 235));
    GameObject* label = ui::Centred("Title", overlay, {0, 40}, {500, 60});
    ui::Label(label, "불러오는 중…", 36);
    GameObject* sliderObject = ui::Centred("Slider", overlay, {0, -30}, {420, 28});
    ui::Paint(sliderObject, Color::FromBytes(215, 220, 230), "panel");
    GameObject* fill = ui::Fill("Fill", ui::Fill("Fill Area", sliderObject));
    ui::Paint(fill, Color::FromBytes(60, 160, 90), "panel");
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    // The slider sizes this rectangle by its value, which PimLoadNextScene sets from the load
    // progress.
    slider->set_fillRect(fill);
    overlay->AddComponent<PimLoadNextScene>()->slider = slider;
}

void BuildBackKeyToast(GameObject* canvas) {
    GameObject* toast = ui::Place("SystemToast", canvas, {0.5f, 0}, {0, 90}, {520, 70});
    ui::Paint(toast, Color::FromBytes(40, 50, 90, 220), "panel");
    ui::Label(toast, "한 번 더 누르면 끝나요", 30, engine::TextAnchor::MiddleCenter,
              Color::white());
    auto* t = toast->AddComponent<SystemToast>();
    // The controller sits on the canvas, which stays active while the toast is hidden.
    canvas->AddComponent<SystemButtonController>()->toast = t;
}

}  // namespace cardmath
