#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class Animation;
}

namespace cardmath {

// The thin control every cartoon character carries over its clip player (the level-map
// guide, the answer cartoons, the pig and the panda of the cartoon word problems).
class CharacterAnimationController : public engine::Component {
public:
    // Stops, shows the character and plays the named clip once or looping. Unknown names
    // leave the character in its set-up pose (logged).
    void PlayAnimation(const std::string& aname, bool loop);
    // Back to the set-up pose, nothing playing.
    void StopAnimation();

    engine::Ref<engine::Animation> skeletonAnimation;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace cardmath
