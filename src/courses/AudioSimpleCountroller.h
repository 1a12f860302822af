#pragma once

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace cardmath {

// The narrator: speaks a list of clips (names under "Audios/") one after another on its
// object's audio source, each followed by its pause; a clip that cannot be loaded is skipped.
class AudioSimpleCountroller : public engine::Component {
public:
    void Play(std::vector<std::string> audios, std::optional<std::vector<float>> intervals,
              bool repeat, engine::Callback<void()> completedAction);
    // Forgets the list and the callback and silences the source; isPlaying stays as it was.
    void Stop();
    bool IsPlaying() const { return isPlaying; }

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::string> audios;
    std::optional<std::vector<float>> intervals;
    bool repeat = false;
    int currentID = 0;
    bool isPlaying = false;
    engine::Callback<void()> completedAction;
    // Told the index of every clip as it begins (a list's clips that cannot be loaded are
    // never begun); kept across lists, for owners that act along the telling. It must not
    // start or stop a list itself.
    engine::Callback<void(int)> clipStarted;

protected:
    void Awake() override;

private:
    engine::Routine PlayList();
    void Finish();

    engine::RoutineHandle m_routine;
    unsigned m_generation = 0;
};

}  // namespace cardmath
