/*
 * Gives its object an audio source with the click clip, unless the source already has a clip, and
 * plays it on request.
 */
#include "courses/ButtonSoundController.h"

#include "courses/AudioSources.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

namespace cardmath {

void ButtonSoundController::Awake() {
    audioSource = GetOrAddComponent<engine::AudioSource>();
    if (!audioSource->clip())
        audioSource->set_clip(AudioSources::Clip("Audios/UI", "click"));
}

void ButtonSoundController::PlayButtonSound() {
    if (audioSource)
        audioSource->Play();
}

}  // namespace cardmath
