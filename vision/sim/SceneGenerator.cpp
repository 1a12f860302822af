/*
 * Builds random card layouts together with the codes expected from reading them. Next packs rows
 * from the far edge towards the near one, first choosing the groups that fit across and then
 * spreading them out, while NextAtEdges sets cards along the pad's borders. Both append cards in
 * reading order and extend the expected lists in step, so the order of placing is part of the
 * result. The draws share one seeded engine: adding, removing or reordering one changes the
 * layouts that follow.
 */
#include "sim/SceneGenerator.h"

#include <algorithm>

namespace cardmath::vision {

namespace {

using G = CardGeometry;

constexpr float kEdgeMargin = 10.0f;  // room for calibration error at the pad's edges
constexpr float kApartGap = 16.0f;    // groups this far apart never join
// Cards in neighbouring rows may each drift 3 mm towards the other, which still leaves 8 mm.
constexpr float kRowGap = 14.0f;

struct Group {
    std::vector<CardFace> faces;  // one card, or touching digit cards
};

// Takes the leftmost digit as the highest: 1 then 2 gives 0 * 10 + 1 = 1, then 12. Leading zeros
// vanish, so 0 then 5 gives 5.
int JoinedValue(const std::vector<CardFace>& digits) {
    int v = 0;
    for (CardFace f : digits)
        v = v * 10 + CardFaceValue(f);
    return v;
}

}  // namespace

PadScene SceneGenerator::Next(int minCards, int maxCards, Turn turn, bool withHand,
                              float cardScale) {
    PadScene scene;
    float bottom = PadSimulator::kPadHeight - kEdgeMargin;
    if (withHand) {
        scene.hasHand = true;
        scene.hand = {Uniform(40, 170), Uniform(50, 100), Uniform(-25, 25)};
        // Rows end here across the whole width, wherever the hand enters: a reach of 80 reserves
        // the last 105 mm.
        bottom = PadSimulator::kPadHeight - scene.hand.reach - 25;
    }
    const int wanted = Pick(minCards, maxCards);
    // An upright card needs its own width; a card turned by any angle its diagonal.
    const float slot = (turn == Turn::Any ? 50.5f : 32.0f) * cardScale;
    const float rowHeight = (turn == Turn::Any ? 50.5f : 42.0f) * cardScale;
    const float cardWidth = G::kWidth * cardScale;
    const float usable = PadSimulator::kPadWidth - 2 * kEdgeMargin;
    float rowTop = kEdgeMargin + Uniform(0, 10);
    int placed = 0;
    while (placed < wanted && rowTop + rowHeight <= bottom) {
        // Fill one row with groups left to right.
        std::vector<Group> groups;
        float width = 0;
        while (placed < wanted) {
            Group g;
            const int left = wanted - placed;
            if (left >= 2 && Pick(0, 2) == 0) {
                const int n = std::min(left, Pick(2, 3));
                // The cast needs the digit faces to be the enum's first ten values.
                for (int i = 0; i < n; ++i)
                    g.faces.push_back(static_cast<CardFace>(Pick(0, 9)));
            } else {
                g.faces.push_back(static_cast<CardFace>(Pick(0, kCardFaceCount - 1)));
            }
            // Reserves the widest gap for each touching card, so the gaps drawn later cannot
            // overrun the row: three digits at scale 1 take 3 * 33.5 = 100.5 mm.
            const float w = g.faces.size() == 1 ? slot : g.faces.size() * (cardWidth + 3.5f);
            // A group that does not fit is dropped, not carried over; the next row draws a new
            // one.
            if (width + (groups.empty() ? 0 : kApartGap) + w > usable)
                break;
            width += (groups.empty() ? 0 : kApartGap) + w;
            placed += static_cast<int>(g.faces.size());
            groups.push_back(std::move(g));
        }
        if (groups.empty())
            break;
        const float slack = usable - width;
        // At most half the slack goes before the first group and the rest is shared out after the
        // groups, which keeps the row inside the right margin. A slack of 60 with 3 groups allows
        // a shift of 30, then up to 10 after each.
        float x = kEdgeMargin + Uniform(0, slack * 0.5f);
        float spare = slack * 0.5f / static_cast<float>(groups.size());
        const float rowY = rowTop + rowHeight / 2;
        for (const Group& g : groups) {
            if (g.faces.size() == 1) {
                const float angle = turn == Turn::Any ? Uniform(0, 360) : Uniform(-4, 4);
                scene.cards.push_back(
                    {g.faces[0], x + slot / 2, rowY + Uniform(-3, 3), angle, cardScale});
                scene.joined.push_back(CardResultCode(g.faces[0]));
                x += slot;
            } else {
                // Touching digits lie nearly straight: gaps up to a few millimetres.
                for (CardFace f : g.faces) {
                    const float gap = Uniform(1.5f, 3.5f);
                    scene.cards.push_back({f, x + gap / 2 + cardWidth / 2,
                                           rowY + Uniform(-1.5f, 1.5f), Uniform(-2.5f, 2.5f),
                                           cardScale});
                    x += cardWidth + gap;
                }
                scene.joined.push_back(JoinedValue(g.faces));
            }
            for (CardFace f : g.faces)
                scene.separate.push_back(CardResultCode(f));
            x += kApartGap + Uniform(0, spare);
        }
        rowTop += rowHeight + kRowGap + Uniform(0, 6);
    }
    return scene;
}

PadScene SceneGenerator::NextAtEdges(float overhang) {
    constexpr float kW = PadSimulator::kPadWidth, kH = PadSimulator::kPadHeight;
    PadScene scene;
    // Distance of a card's centre from the border: a half height of 20 with an overhang of 5 gives
    // 15 to 23 mm.
    auto inset = [&](float halfExtent) { return halfExtent + Uniform(-overhang, 3.0f); };
    auto add = [&](float x, float y, float angle) {
        const auto face = static_cast<CardFace>(Pick(0, kCardFaceCount - 1));
        scene.cards.push_back({face, x, y, angle});
        scene.joined.push_back(CardResultCode(face));
    };
    // Rows well apart, in reading order: the far edge, up to two rows of side cards, the near
    // edge. Cards lie upright or upside down, a little turned.
    auto angle = [&] { return Uniform(-3, 3) + (Pick(0, 1) ? 180.0f : 0.0f); };
    const float halfW = G::kWidth / 2, halfH = G::kHeight / 2;
    const int far = Pick(0, 2);
    for (int i = 0; i < far; ++i)
        add(50 + 110 * static_cast<float>(i) + Uniform(-10, 10), inset(halfH), angle());
    for (float rowY : {120.0f, 200.0f}) {
        if (Pick(0, 3) == 0)
            continue;
        const float y = rowY + Uniform(-8, 8);
        const int sides = Pick(1, 3);  // left, right or both
        if (sides & 1)
            add(inset(halfW), y + Uniform(-1, 1), angle());
        if (sides & 2)
            add(kW - inset(halfW), y + Uniform(-1, 1), angle());
    }
    const int near = Pick(scene.cards.empty() ? 2 : 0, 2);
    for (int i = 0; i < near; ++i)
        add(50 + 110 * static_cast<float>(i) + Uniform(-10, 10), kH - inset(halfH), angle());
    // No digits are grouped here, so both readings agree.
    scene.separate = scene.joined;
    return scene;
}

}  // namespace cardmath::vision
