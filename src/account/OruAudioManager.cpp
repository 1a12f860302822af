/*
 * Plays one button clip through an AudioSource found or added at wake, and does nothing when there
 * is no source.
 */
#include "account/OruAudioManager.h"

#include "engine/AudioSource.h"

namespace Nodo {

void OruAudioManager::Awake() {
    if (isDuplicate())
        return;
    audio = GetOrAddComponent<engine::AudioSource>();
}

void OruAudioManager::PlayButtonSound() {
    if (!audio)
        return;
    if (audio->isPlaying())
        audio->Stop();
    audio->set_clip(buttonSound);
    audio->Play();
}

}  // namespace Nodo
