// Layouts of the photographed pads, with their expected codes worked out from how the cards
// were laid (numbers are laid as touching digit cards, everything else well apart), not from
// the recogniser's rules.

#include "PhotoShoot.h"

#include "cards/CardDesign.h"

#include <algorithm>
#include <cmath>

namespace cardmath::vision {

namespace {

constexpr float kRowPitch = 64.0f;  // room for a card turned by any angle at 115 %

struct Dice {
    std::mt19937& rng;
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
};

CardFace Digit(int d) {
    return static_cast<CardFace>(static_cast<int>(CardFace::Digit0) + d);
}

CardFace AnyFace(Dice& dice) {
    return static_cast<CardFace>(dice.Pick(0, kCardFaceCount - 1));
}

// Half the width a card of this size takes along the row when turned by angle degrees.
float HalfSpan(float scale, float angle) {
    const double a = angle * 3.14159265358979 / 180;
    return static_cast<float>(scale * (15 * std::abs(std::cos(a)) + 20 * std::abs(std::sin(a))));
}

class RowLayer {
public:
    RowLayer(Dice& dice, PhotoScene& scene, float scale)
        : m_dice(dice), m_s(scene), m_scale(scale) {}

    void Add(CardFace face, float x, float y, float angle) {
        m_s.cards.push_back(
            {face, x, y, angle, m_scale, m_dice.Chance(0.5f) ? m_dice.Uniform(0.3f, 2.5f) : 0});
        m_s.separate.push_back(CardResultCode(face));
    }

    // One row of numbers and single cards from left to right, starting at x.
    void Row(float y, float x, float right) {
        const float w = 30 * m_scale;
        while (true) {
            if (m_dice.Chance(0.45f)) {
                // A number: one to three digit cards laid touching, all the same way up.
                const int n = m_dice.Pick(1, 3);
                const float flip = m_dice.Chance(0.2f) ? 180.0f : 0.0f;
                if (x + n * (w + 4) > right)
                    return;
                int value = 0;
                for (int i = 0; i < n; ++i) {
                    const int d = m_dice.Pick(0, 9);
                    Add(Digit(d), x + w / 2, y + m_dice.Uniform(-2, 2),
                        flip + m_dice.Uniform(-3, 3));
                    value = value * 10 + d;
                    x += w + m_dice.Uniform(0.8f, 3.5f);
                }
                m_s.joined.push_back(value);
            } else {
                const CardFace face = AnyFace(m_dice);
                const float angle =
                    m_dice.Chance(0.3f)
                        ? m_dice.Uniform(0, 360)
                        : m_dice.Uniform(-6, 6) + (m_dice.Chance(0.25f) ? 180.0f : 0.0f);
                const float half = HalfSpan(m_scale, angle);
                if (x + 2 * half > right)
                    return;
                Add(face, x + half, y + m_dice.Uniform(-2, 2), angle);
                m_s.joined.push_back(CardResultCode(face));
                x += 2 * half;
            }
            x += m_dice.Uniform(14, 30);  // well apart: never joined
        }
    }

private:
    Dice& m_dice;
    PhotoScene& m_s;
    float m_scale;
};

}  // namespace

PhotoScene PhotoShoot::Layout(std::mt19937& rng, float scale, bool atEdges) const {
    Dice dice{rng};
    PhotoScene scene;
    RowLayer rows(dice, scene, scale);
    const float w = 30 * scale, h = 40 * scale;
    if (atEdges) {
        // Cards whose outer edge lies from 5 mm over the border to 3 mm inside it: a row along
        // the far edge, cards on both sides, a row along the near edge. Upright or upside down.
        auto inset = [&](float half) { return half + dice.Uniform(-5, 3); };
        auto angle = [&] { return dice.Uniform(-3, 3) + (dice.Chance(0.3f) ? 180.0f : 0.0f); };
        auto single = [&](float x, float y) {
            const CardFace face = AnyFace(dice);
            scene.cards.push_back({face, x, y, angle(), scale, 0});
            scene.joined.push_back(CardResultCode(face));
            scene.separate.push_back(CardResultCode(face));
        };
        // The far corners are left free: there the camera may see no further than the pad.
        single(dice.Uniform(60, 80), inset(h / 2));
        single(dice.Uniform(130, 150), inset(h / 2));
        for (float y : {110.0f, 190.0f}) {
            const float rowY = y + dice.Uniform(-6, 6);
            single(inset(w / 2), rowY + dice.Uniform(-1, 1));
            single(PadGeometry::kWidth - inset(w / 2), rowY + dice.Uniform(-1, 1));
        }
        single(dice.Uniform(30, 80), PadGeometry::kHeight - inset(h / 2));
        single(dice.Uniform(130, 180), PadGeometry::kHeight - inset(h / 2));
        return scene;
    }
    const float top = h / 2 + 8, bottom = PadGeometry::kHeight - h / 2 - 8;
    int n = dice.Pick(1, 4);
    while (n > 1 && (n - 1) * kRowPitch > bottom - top)
        --n;
    const float slack = bottom - top - static_cast<float>(n - 1) * kRowPitch;
    std::vector<float> offsets;
    for (int i = 0; i < n; ++i)
        offsets.push_back(dice.Uniform(0, slack));
    std::sort(offsets.begin(), offsets.end());
    for (int i = 0; i < n; ++i)
        rows.Row(top + offsets[static_cast<size_t>(i)] + static_cast<float>(i) * kRowPitch,
                 dice.Uniform(6, 30), PadGeometry::kWidth - 6);
    return scene;
}

PhotoScene PhotoShoot::EmptyWithHand() {
    PhotoScene scene;
    scene.hand = true;
    return scene;
}

}  // namespace cardmath::vision
