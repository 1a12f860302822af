/*
 * Picks a looping music track from the current course and plays it on an audio source of the same
 * object. Awake obtains the source, and Start reads the course once, so a course changed later
 * does not switch the music.
 */
#include "courses/PlaySceneBGMController.h"

#include "courses/AudioSources.h"
#include "courses/GameController.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

namespace cardmath {

const char* PlaySceneBGMController::MusicFor(int courseType) {
    switch (static_cast<CourseType>(courseType)) {
        case CourseType::NumRecog:
            return "认数";
        case CourseType::CountNum:
            return "数数";
        case CourseType::PlusSub:
            return "加减";
        case CourseType::MulDiv:
        // These two courses share one track.
        case CourseType::Interest:
            return "乘除";
        case CourseType::Time:
            return "时间认知";
    }
    return "";
}

void PlaySceneBGMController::Awake() {
    audioSource = GetOrAddComponent<engine::AudioSource>();
}

void PlaySceneBGMController::Start() {
    const int course = static_cast<int>(GameController::instance().curCourseType);
    auto music = AudioSources::Clip("Audios/BGM", MusicFor(course));
    // Without a source or a clip, the method leaves before changing any setting.
    if (!audioSource || !music)
        return;
    audioSource->set_clip(music);
    audioSource->set_volume(0.1f);
    audioSource->set_loop(true);  // background music runs for the whole scene
    audioSource->Play();
}

}  // namespace cardmath
