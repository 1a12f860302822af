#pragma once

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace cardmath {

// The button click that buttons throughout the application play.
class ButtonSoundController : public engine::SingleInstance<ButtonSoundController> {
public:
    // The last one to wake.
    static ButtonSoundController* instance() { return Instance(); }
    void PlayButtonSound();

    engine::Ref<engine::AudioSource> audioSource;

protected:
    void Awake() override;
};

}  // namespace cardmath
