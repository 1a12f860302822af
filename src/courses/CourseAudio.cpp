/*
 * Makes sure of a source and its clips on waking, then plays the one that fits the request. Clips
 * set beforehand are kept. All share one source, so each choice stays on it until the next
 * replaces it.
 */
#include "courses/CourseAudio.h"

#include "courses/AudioSources.h"
#include "courses/GameController.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

namespace cardmath {

namespace {

void Fill(std::shared_ptr<engine::AudioClip>& clip, const char* name) {
    // Loads only into an empty slot, so a clip assigned in the scene wins over the default.
    if (!clip)
        clip = AudioSources::Clip("Audios/Course", name);
}

}  // namespace

void CourseAudio::Awake() {
    audioSource = GetOrAddComponent<engine::AudioSource>();
    Fill(countNumClip, "CountNum");
    Fill(plusSubClip, "PlusSub");
    Fill(mulDivClip, "MulDiv");
    Fill(interestClip, "Interest");
    Fill(successAudioClip, "Success");
}

void CourseAudio::PlayAudio(bool isSuccessAudio) {
    if (!audioSource)
        return;
    if (isSuccessAudio) {
        audioSource->set_clip(successAudioClip);
    } else {
        switch (GameController::instance().curCourseType) {
            case CourseType::CountNum:
                audioSource->set_clip(countNumClip);
                break;
            case CourseType::PlusSub:
                audioSource->set_clip(plusSubClip);
                break;
            case CourseType::MulDiv:
                audioSource->set_clip(mulDivClip);
                break;
            case CourseType::Interest:
                audioSource->set_clip(interestClip);
                break;
            // Reached by course types without a case above; if the success sound was the last one
            // set, it is heard again.
            default:
                break;  // replays the clip the source already has
        }
    }
    audioSource->Play();
}

}  // namespace cardmath
