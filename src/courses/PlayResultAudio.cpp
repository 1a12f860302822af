/*
 * Plays up to three clips in sequence from one coroutine and reports the end from a second one.
 * PlayAudio always goes through Stop first, so a new speech cancels the old one together with its
 * pending callback. Both coroutines must therefore be started on this component.
 */
#include "courses/PlayResultAudio.h"

#include "content/MyResourcesSimpleManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace cardmath {

void PlayResultAudio::Awake() {
    audioSource = GetOrAddComponent<engine::AudioSource>();
}

void PlayResultAudio::Stop() {
    StopAllCoroutines();
    if (audioSource) {
        audioSource->Stop();
        audioSource->set_clip(nullptr);
    }
    currentIndex = 0;
}

void PlayResultAudio::PlayAudio(float time, engine::Callback<void()> finishedAc) {
    Stop();
    StartCoroutine(Speak(time, std::move(finishedAc)));
}

engine::Routine PlayResultAudio::CallAfter(float time, engine::Callback<void()> finishedAc) {
    co_await engine::WaitSeconds{time};
    if (finishedAc)
        finishedAc();
}

engine::Routine PlayResultAudio::Speak(float time, engine::Callback<void()> finishedAc) {
    const std::vector<std::string>* parts[3] = {&audioClip1, &audioClip2, &audioClip3};
    for (currentIndex = 0; currentIndex < 3; ++currentIndex) {
        const auto& list = *parts[currentIndex];
        // The timer starts before the checks below, so the callback still comes when the third
        // part has no clip. It runs beside the clip, so a short time can end first.
        if (currentIndex == 2)
            StartCoroutine(CallAfter(time, std::move(finishedAc)));
        if (list.empty() || !audioSource)
            continue;
        const std::string& name =
            list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        auto clip =
            MyResourcesSimpleManager::instance().LoadResources<engine::AudioClip>("Audios", name);
        if (!clip)
            continue;
        audioSource->set_clip(clip);
        audioSource->Play();
        // A 1.2 s clip with an interval of 0.3 holds the next part back 1.5 s; skipped parts add
        // no wait.
        co_await engine::WaitSeconds{clip->lengthAsDouble() + intervals[currentIndex]};
    }
}

}  // namespace cardmath
