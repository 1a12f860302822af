#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace cardmath {

// The play scene's background music, chosen by the course when it starts.
class PlaySceneBGMController : public engine::Component {
public:
    // The music's name under "Audios/BGM" for a course.
    static const char* MusicFor(int courseType);

    engine::Ref<engine::AudioSource> audioSource;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace cardmath
