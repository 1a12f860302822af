#pragma once

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Nodo {

// The utility layer's button sound, on an object kept across scene loads (a second instance
// removes its object).
class OruAudioManager
    : public engine::SingleInstance<OruAudioManager, engine::SecondInstance::RemovesItself> {
public:
    std::shared_ptr<engine::AudioClip> buttonSound;
    engine::Ref<engine::AudioSource> audio;

    // Starts buttonSound from its beginning, cutting off the one still playing.
    void PlayButtonSound();

protected:
    void Awake() override;
};

}  // namespace Nodo
