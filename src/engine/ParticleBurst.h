#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "Color.h"
#include "Component.h"
#include "Ref.h"
#include "Sprite.h"

namespace engine {

class Image;

// A burst of small pictures thrown out from a UI object's centre, falling and fading: the
// result panel's star sparkles. The particles are pooled child images ("Particle"); the
// directions come from the burst's own generator, so a burst never moves the app's shared
// random sequence.
class ParticleBurst : public Component {
public:
    // Throws `count` new particles (the ones still flying go on).
    void Play();
    // Hides every particle at once.
    void Stop();
    bool isPlaying() const { return m_alive > 0; }
    int aliveCount() const { return m_alive; }

    std::shared_ptr<const Sprite> sprite;  // null: a plain square
    Color color = Color::FromBytes(255, 214, 64);
    int count = 16;
    float lifetime = 1.2f;  // seconds
    float speed = 320;      // canvas units a second at launch (±30 %)
    float gravity = -520;   // canvas units a second squared
    float startSize = 30;
    float endSize = 8;
    float spinSpeed = 360;   // degrees a second (either way)
    std::uint32_t seed = 1;  // the first Play reseeds the burst's generator with it

protected:
    void Update() override;

private:
    struct Particle {
        Ref<GameObject> object;
        Vec2 velocity;
        float age = 0;
        float spin = 0;
        bool alive = false;
    };
    Particle& Idle();
    void Apply(Particle& p);

    std::vector<Particle> m_particles;
    std::mt19937 m_random;
    bool m_seeded = false;
    int m_alive = 0;
};

}  // namespace engine
