#pragma once

#include "sim/PadSimulator.h"

#include <cstdint>
#include <random>
#include <vector>

namespace cardmath::vision {

/// A layout of cards with what a reader must report for it.
struct PadScene {
    std::vector<PadCard> cards;
    std::vector<int> joined;    // expected codes when touching digit cards join
    std::vector<int> separate;  // expected codes when every card stands alone
    bool hasHand = false;
    PadHand hand;
};

/// Random but reproducible layouts as children make them: rows of cards, some digit cards
/// touching to form numbers, others well apart, turned a little or by any angle.
class SceneGenerator {
public:
    enum class Turn { Upright, Any };

    explicit SceneGenerator(std::uint32_t seed) : m_rng(seed) {}

    /// Between minCards and maxCards cards (fewer when the pad is full); with a hand, the
    /// cards keep clear of it. cardScale is the printed size of the whole set (1 is 30 × 40 mm).
    PadScene Next(int minCards, int maxCards, Turn turn, bool withHand, float cardScale = 1);

    /// Two to eight cards along the pad's four edges, none joining: each card's outer edge lies
    /// between overhang millimetres beyond the pad's border and 3 mm inside it. The far corners
    /// are left free: there the pad's border is the camera's.
    PadScene NextAtEdges(float overhang);

    std::mt19937& rng() { return m_rng; }

private:
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(m_rng);
    }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    std::mt19937 m_rng;
};

}  // namespace cardmath::vision
