#pragma once

#include <cstdint>

namespace engine {

// The application's shared pseudo-random generator. Every draw the app makes goes through it,
// so a test that seeds it gets the same sequence on every run. Frame-loop thread only.
class Random {
public:
    // Restarts the sequence from a seed.
    static void InitState(std::uint32_t seed);
    // A whole number in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max] (either order of bounds).
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
};

}  // namespace engine
