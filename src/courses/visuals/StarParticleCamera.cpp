/*
 * Plays the star bursts one after another in a coroutine, then stops and hides them together with
 * the object itself.
 */
#include "courses/visuals/StarParticleCamera.h"

#include "engine/GameObject.h"
#include "engine/ParticleBurst.h"

#include <algorithm>

namespace cardmath {

void StarParticleCamera::ShowStars(int32_t count) {
    if (count <= 0)
        return;
    // Limits the count to the bursts there are, since Show uses it to index the list: five stars
    // with three bursts show three.
    showCount = std::min(count, static_cast<int32_t>(StarParticles.size()));
    showIndex = 0;
    gameObject()->SetActive(true);
    // Ends a show still running, whose last step would otherwise switch the object off during the
    // new one.
    StopCoroutine(m_show);
    m_show = StartCoroutine(Show());
}

engine::Routine StarParticleCamera::Show() {
    for (showIndex = 0; showIndex < showCount; ++showIndex) {
        if (auto& burst = StarParticles[static_cast<size_t>(showIndex)]) {
            burst->gameObject()->SetActive(true);
            burst->Play();
        }
        co_await engine::WaitSeconds{0.2};
    }
    co_await engine::WaitSeconds{5};
    for (int32_t i = 0; i < showCount; ++i)
        if (auto& burst = StarParticles[static_cast<size_t>(i)]) {
            burst->Stop();
            burst->gameObject()->SetActive(false);
        }
    gameObject()->SetActive(false);
}

}  // namespace cardmath
