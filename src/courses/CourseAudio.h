#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace cardmath {

// The level map's course sound: the current course's greeting, or the success sound.
class CourseAudio : public engine::Component {
public:
    void PlayAudio(bool isSuccessAudio);

    // Set by the scene; any left empty is loaded from "Audios/Course" when it wakes.
    std::shared_ptr<engine::AudioClip> countNumClip;
    std::shared_ptr<engine::AudioClip> plusSubClip;
    std::shared_ptr<engine::AudioClip> mulDivClip;
    std::shared_ptr<engine::AudioClip> interestClip;
    std::shared_ptr<engine::AudioClip> successAudioClip;
    engine::Ref<engine::AudioSource> audioSource;

protected:
    void Awake() override;
};

}  // namespace cardmath
