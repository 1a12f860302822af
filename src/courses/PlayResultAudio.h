#pragma once

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace cardmath {

// The three-part speech of an answer cartoon: one clip picked at random from each list, in
// turn; the callback fires `time` seconds after the third part begins.
class PlayResultAudio : public engine::Component {
public:
    void PlayAudio(float time, engine::Callback<void()> finishedAc);
    void Stop();

    // Clip names under "Audios/".
    std::vector<std::string> audioClip1;
    std::vector<std::string> audioClip2;
    std::vector<std::string> audioClip3;
    std::array<float, 3> intervals{};
    int currentIndex = 0;
    engine::Ref<engine::AudioSource> audioSource;

protected:
    void Awake() override;

private:
    engine::Routine Speak(float time, engine::Callback<void()> finishedAc);
    engine::Routine CallAfter(float time, engine::Callback<void()> finishedAc);
};

}  // namespace cardmath
