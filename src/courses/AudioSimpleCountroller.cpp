/*
 * Plays one list of clips at a time as a coroutine on the object's audio source. Play ends the
 * previous list, stores the new one in the public fields and starts PlayList, which moves
 * currentID through audios and waits for each clip and its pause. Finish then clears isPlaying and
 * hands over to the completion callback, which may call Play again. m_generation and m_routine
 * keep a running list apart from one that was replaced.
 */
#include "courses/AudioSimpleCountroller.h"

#include "content/MyResourcesSimpleManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

namespace cardmath {

void AudioSimpleCountroller::Awake() {
    audioSource = GetOrAddComponent<engine::AudioSource>();
    audioSource->set_loop(false);
}

void AudioSimpleCountroller::Play(std::vector<std::string> clips,
                                  std::optional<std::vector<float>> pauses, bool repeatList,
                                  engine::Callback<void()> completed) {
    Stop();
    audios = std::move(clips);
    intervals = std::move(pauses);
    repeat = repeatList;
    completedAction = std::move(completed);
    isPlaying = true;
    currentID = 0;
    // A Play made from inside StartCoroutine raises the counter again, so the outer call sees the
    // difference and does not overwrite the newer list's handle.
    const unsigned generation = ++m_generation;
    engine::RoutineHandle handle = StartCoroutine(PlayList());
    // A list that ended at once (nothing to play) may already have started the next one.
    if (generation == m_generation && isPlaying)
        m_routine = handle;
}

engine::Routine AudioSimpleCountroller::PlayList() {
    for (;;) {
        bool anyPlayed = false;
        while (currentID >= 0 && static_cast<size_t>(currentID) < audios.size()) {
            auto clip = MyResourcesSimpleManager::instance().LoadResources<engine::AudioClip>(
                "Audios", audios[static_cast<size_t>(currentID)]);
            if (clip && audioSource) {
                anyPlayed = true;
                audioSource->set_clip(clip);
                audioSource->Play();
                if (clipStarted)
                    clipStarted(currentID);
                // A missing pause counts as zero: with clips of 2 and 3 seconds and the single
                // pause 0.5, the waits are 2.5 and 3 seconds.
                double wait = clip->lengthAsDouble();
                if (intervals && static_cast<size_t>(currentID) < intervals->size())
                    wait += (*intervals)[static_cast<size_t>(currentID)];
                co_await engine::WaitSeconds{wait};
            }
            ++currentID;
        }
        // Repeating a list of which nothing can be played would never end.
        if (!repeat || !anyPlayed)
            break;
        currentID = 0;
    }
    // Cleared before Finish, because a callback that calls Play reaches Stop, which would
    // otherwise stop the coroutine it is running in.
    m_routine = {};
    Finish();
}

void AudioSimpleCountroller::Finish() {
    isPlaying = false;
    // The callback may start another list, which replaces this one.
    auto done = std::move(completedAction);
    // Emptied before the call; a reset afterwards would wipe the callback that a nested Play has
    // just stored.
    completedAction.reset();
    if (done)
        done();
}

void AudioSimpleCountroller::Stop() {
    ++m_generation;
    completedAction.reset();
    audios.clear();
    if (m_routine) {
        StopCoroutine(m_routine);
        m_routine = {};
    }
    if (audioSource) {
        audioSource->Stop();
        audioSource->set_clip(nullptr);
    }
}

}  // namespace cardmath
