#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace cardmath {

// The button click that buttons throughout the application play.
class ButtonSoundController : public engine::Component {
public:
    static ButtonSoundController* instance() { return s_instance; }
    void PlayButtonSound();

    engine::Ref<engine::AudioSource> audioSource;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline ButtonSoundController* s_instance = nullptr;
};

}  // namespace cardmath
