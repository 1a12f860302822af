#include "Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Drawn in 64 bits so that ranges wider than INT_MAX do not overflow.
    std::uniform_int_distribution<std::int64_t> dist(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<int>(dist(Generator()));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    const auto bits = Generator()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

}  // namespace engine
