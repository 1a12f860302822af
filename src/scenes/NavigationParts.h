#pragma once

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <memory>

namespace engine {
class AsyncOperation;
class GameObject;
class Slider;
}  // namespace engine

namespace cardmath {

// The loading overlay: covers the screen and shows the progress of a scene load.
class PimLoadNextScene : public engine::SingleInstance<PimLoadNextScene> {
public:
    engine::Ref<engine::Slider> slider;
    void LoadNextScene(int level);
    bool isStartLoadScene() const { return m_loading != nullptr; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<engine::AsyncOperation> m_loading;
};

// The "press once more to quit" toast; its own animation ends it.
class SystemToast : public engine::SingleInstance<SystemToast> {
public:
    static constexpr float kShowSeconds = 2.0f;
    void Play();
    bool isPlaying() const { return m_playing; }
    void AnimationCompleted();

protected:
    void Awake() override;

private:
    bool m_playing = false;
};

// The system back key where no other screen takes it: the first press shows the toast, a
// second press while it shows ends the app.
class SystemButtonController : public engine::Component {
public:
    engine::Ref<SystemToast> toast;

protected:
    void Update() override;

private:
    bool m_pressed = false;
};

// Builds the loading overlay (hidden) and the toast on a canvas.
void BuildLoadingOverlay(engine::GameObject* canvas);
void BuildBackKeyToast(engine::GameObject* canvas);

}  // namespace cardmath
