/*
 * Prepares the app behind a progress bar and then opens the scene that follows in build order.
 * StartLoad moves the bar part of the way, LoadData creates the data managers and the persistent
 * objects, and LoadNextScene fills the bar and changes scene. If templates are missing and there
 * is a dialog, the chain stops there until GoOnWithoutMissing or QuitForMissing is called. A
 * separate component moves the waiting animation.
 */
#include "scenes/PrepareData.h"

#include <cmath>
#include <ctime>

#include "content/MyDataManager.h"
#include "content/UserLevelInfo.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "recognition/CalibrationValues.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

using engine::GameObject;
using engine::Log;

void PrepareData::Awake() {
    engine::Screen::set_keepAwake(true);
}

// The calibration keys are deleted each time this component starts, not just on the app's first
// run.
void PrepareData::Start() {
    DeleteKeys();
}

void PrepareData::DeleteKeys() {
    CalibrationValues::DeleteAllKeys();
}

void PrepareData::StartLoad() {
    // Nothing here resets the flag, so a second call cannot start a second bar or load twice.
    if (m_loading)
        return;
    m_loading = true;
    const float barScale = GameInfoSet::isShuPing ? 1.0f : 1.661613f;
    const float waitScale = GameInfoSet::isShuPing ? 1.0f : 0.7783772f;
    if (slider) {
        slider->gameObject()->SetActive(true);
        slider->gameObject()->transform().set_localScale({barScale, barScale, 1});
        // Set without notifying, so listeners do not take the reset for a change of value.
        slider->SetValueWithoutNotify(0);
    }
    if (waitingAnimationObj) {
        waitingAnimationObj->SetActive(true);
        waitingAnimationObj->transform().set_localScale({waitScale, waitScale, 1});
    }
    engine::Random::InitState(static_cast<std::uint32_t>(std::clock()));
    // The tween's completion is what normally calls LoadData; with no slider to move, it is called
    // directly.
    if (!slider) {
        LoadData();
        return;
    }
    engine::Tweens::SliderValue(slider.get(), kDataProgress, kFirstMoveSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(engine::Bind(this, [this] { LoadData(); }));
}

void PrepareData::LoadData() {
    MyDataManager::instance();
    UserLevelInfo::instance();
    m_missing.clear();
    for (const std::string& name : persistentObjectNames) {
        // Objects made on an earlier visit survive scene changes, so one that is found by name is
        // not made again.
        if (GameObject::FindByName(name))
            continue;
        const std::string path = "Prefabs/" + name;
        GameObject* made = engine::Resources::HasPrefab(path)
                               ? engine::Resources::Instantiate(path, nullptr)
                               : nullptr;
        if (!made) {
            Log::Error("PrepareData: the template \"", path, "\" is missing");
            m_missing.push_back(name);
            continue;
        }
        // The lookup above goes by this exact name, so the new object must carry it.
        made->set_name(name);
        GameObject::DontDestroyOnLoad(made);
        engine::Resources::UnloadUnusedAssets();
    }
    // Without a dialog there is nobody to ask, and loading goes on despite the gaps already
    // logged.
    if (!m_missing.empty() && missingDialog) {
        std::string names;
        // The separator goes before each name but the first: two names A and B give "A, B".
        for (const auto& name : m_missing)
            names += (names.empty() ? "" : ", ") + name;
        if (missingText)
            missingText->set_text("앱의 일부를 찾을 수 없어요: " + names +
                                  "\n그대로 계속할까요, 끝낼까요?");
        missingDialog->SetActive(true);
        return;
    }
    LoadNextScene();
}

void PrepareData::GoOnWithoutMissing() {
    if (missingDialog)
        missingDialog->SetActive(false);
    LoadNextScene();
}

void PrepareData::QuitForMissing() {
    engine::Application::Quit();
}

void PrepareData::LoadNextScene() {
    auto next = [this] {
        engine::SceneManager::LoadSceneAsync(engine::SceneManager::GetActiveScene().buildIndex + 1);
    };
    if (!slider) {
        next();
        return;
    }
    // The scene change waits until the bar is full.
    engine::Tweens::SliderValue(slider.get(), 1.0f, kLastMoveSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(engine::Bind(this, next));
}

void WaitingAnimation::Update() {
    const auto t = static_cast<float>(engine::Time::realtimeSinceStartup());
    GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        auto& transform = go->GetChild(i)->transform();
        engine::Vec3 p = transform.localPosition();
        // Each child runs one radian ahead of the one before, which makes a wave: at t = 0 the
        // first three stand at about 0.84, 0.91 and 0.14 of the amplitude. Only y is replaced, so
        // the children keep their spacing.
        p.y = std::sin(t * cycle + static_cast<float>(i + 1)) * amplitude;
        transform.set_localPosition(p);
    }
}

}  // namespace cardmath
