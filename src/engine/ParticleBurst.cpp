/*
 * Throws pooled images outwards from the centre and animates them until their lifetime ends. Play
 * takes idle particles, or makes new ones, and launches them; Update moves and ages them each
 * frame, and Apply turns age into size and opacity. A finished particle is only hidden, ready for
 * the next Play.
 */
#include "ParticleBurst.h"

#include <cmath>
#include <numbers>

#include "GameObject.h"
#include "Image.h"
#include "RectTransform.h"
#include "Time.h"

namespace engine {

// The reference points into the vector, so it holds only until the next call, which may grow the
// vector and move its elements.
ParticleBurst::Particle& ParticleBurst::Idle() {
    for (Particle& p : m_particles)
        if (!p.alive && p.object)
            return p;
    GameObject* object = GameObject::CreateUI("Particle", gameObject());
    object->AddComponent<Image>()->set_raycastTarget(false);
    m_particles.push_back({object, {}, 0, 0, false});
    return m_particles.back();
}

void ParticleBurst::Play() {
    // Seeded once, so later bursts differ from the first, yet the whole series repeats for the
    // same seed.
    if (!m_seeded) {
        m_random.seed(seed);
        m_seeded = true;
    }
    // Draws lie between 0 and 1. With 16 particles each has a sector of 22.5 degrees and jitters
    // over at most 18 of them, so neighbours keep their order.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        Particle& p = Idle();
        // Spread evenly around the circle with a little jitter, so no burst looks lopsided.
        const float angle = 2 * std::numbers::pi_v<float> *
                            (static_cast<float>(i) + unit(m_random) * 0.8f) /
                            static_cast<float>(count);
        const float v = speed * (0.7f + 0.6f * unit(m_random));
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.spin = spinSpeed * (unit(m_random) < 0.5f ? -1.0f : 1.0f);
        p.age = 0;
        p.alive = true;
        GameObject* object = p.object.get();
        object->GetComponent<Image>()->set_sprite(sprite);
        auto* rt = object->rectTransform();
        rt->set_anchoredPosition({0, 0});
        rt->set_localEulerAngles({});
        object->SetActive(true);
        // Sets the starting size and colour now; a reused image would otherwise still have those
        // of its last flight.
        Apply(p);
        ++m_alive;
    }
}

void ParticleBurst::Stop() {
    for (Particle& p : m_particles) {
        p.alive = false;
        if (p.object)
            p.object->SetActive(false);
    }
    m_alive = 0;
}

void ParticleBurst::Apply(Particle& p) {
    // With the default sizes, half the lifetime gives size 19 and 1 - 0.25 = 75 % of the colour's
    // alpha, so most of the fading comes late. A lifetime of 0 counts as finished, which avoids
    // the division.
    const float t = lifetime > 0 ? std::min(p.age / lifetime, 1.0f) : 1.0f;
    const float size = startSize + (endSize - startSize) * t;
    GameObject* object = p.object.get();
    object->rectTransform()->set_size({size, size});
    Color c = color;
    c.a *= 1 - t * t;
    object->GetComponent<Image>()->set_color(c);
}

void ParticleBurst::Update() {
    if (m_alive == 0)
        return;
    const float dt = Time::deltaTime();
    // Counted afresh each frame, so particles whose object was destroyed drop out as well.
    m_alive = 0;
    for (Particle& p : m_particles) {
        if (!p.alive || !p.object)
            continue;
        p.age += dt;
        if (p.age >= lifetime) {
            p.alive = false;
            p.object->SetActive(false);
            continue;
        }
        p.velocity.y += gravity * dt;
        auto* rt = p.object->rectTransform();
        rt->set_anchoredPosition(rt->anchoredPosition() + p.velocity * dt);
        Vec3 angles = rt->localEulerAngles();
        angles.z += p.spin * dt;
        rt->set_localEulerAngles(angles);
        Apply(p);
        ++m_alive;
    }
}

}  // namespace engine
