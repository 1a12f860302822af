/*
 * Gives the component an audio source with a default clip on waking, then plays it in Start unless
 * an earlier instance set the shared flag.
 */
#include "courses/ApplicationSound.h"

#include "courses/AudioSources.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

namespace cardmath {

void ApplicationSound::Awake() {
    audioSource = GetOrAddComponent<engine::AudioSource>();
    if (!audioSource->clip())
        audioSource->set_clip(AudioSources::Clip("Audios/Course", "Hello"));
}

void ApplicationSound::Start() {
    if (s_played || !audioSource)
        return;
    audioSource->Play();
    s_played = true;
}

}  // namespace cardmath
