#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class ParticleBurst;
}  // namespace engine

namespace cardmath {

// The result panel's star sparkles: one particle burst per star, thrown one every 0.2 s and
// hidden 5 s after the last.
class StarParticleCamera : public engine::Component {
public:
    void ShowStars(int32_t count);

    std::vector<engine::Ref<engine::ParticleBurst>> StarParticles;
    int32_t showIndex = 0;
    int32_t showCount = 0;

private:
    engine::Routine Show();
    engine::RoutineHandle m_show;
};

}  // namespace cardmath
