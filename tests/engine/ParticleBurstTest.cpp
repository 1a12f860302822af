/*
 * Plays a burst of twelve particles for its one second of life and checks it half way, after the
 * end and on a second Play. Each particle is a child object of the burst, so the children show how
 * far it flew, how it faded and whether it was used again. The shared generator is seeded first
 * and sampled once the burst has run.
 */
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleBurst.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "harness/Harness.h"

using namespace engine;

TEST(ParticleBurst, ParticlesFlyOutFadeAndAreReusedWithoutTouchingTheSharedGenerator) {
    harness::Harness h({0.05});
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* burst = GameObject::CreateUI("Burst", canvas)->AddComponent<ParticleBurst>();
    burst->count = 12;
    burst->lifetime = 1;

    // Seeding with 7, drawing once and seeding again records the number the next draw must give. A
    // burst that took numbers from the shared generator would shift the sequence.
    Random::InitState(7);
    const int expected = Random::Range(0, 1000000);
    Random::InitState(7);
    burst->Play();
    EXPECT_EQ(burst->aliveCount(), 12);
    h.RunFor(0.5);
    int moved = 0;
    for (int i = 0; i < burst->gameObject()->childCount(); ++i) {
        GameObject* p = burst->gameObject()->GetChild(i);
        EXPECT_TRUE(p->activeSelf());
        moved += p->rectTransform()->anchoredPosition().magnitude() > 50;
        EXPECT_LT(p->GetComponent<Image>()->color().a, 1.0f);
    }
    EXPECT_EQ(moved, 12);
    EXPECT_EQ(Random::Range(0, 1000000), expected) << "the shared sequence is untouched";

    // 0.5 s and 0.6 s make 1.1 s, just past the lifetime of 1.
    h.RunFor(0.6);
    EXPECT_FALSE(burst->isPlaying());
    for (int i = 0; i < burst->gameObject()->childCount(); ++i)
        EXPECT_FALSE(burst->gameObject()->GetChild(i)->activeSelf());

    burst->Play();
    EXPECT_EQ(burst->gameObject()->childCount(), 12) << "idle particles are reused";
    burst->Stop();
    EXPECT_EQ(burst->aliveCount(), 0);
}
