#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace cardmath {

// A sound played by the first such component to start in the process, and never again.
class ApplicationSound : public engine::Component {
public:
    static bool hasPlayed() { return s_played; }

    engine::Ref<engine::AudioSource> audioSource;

protected:
    void Awake() override;
    void Start() override;

private:
    static inline bool s_played = false;
};

}  // namespace cardmath
