/*
 * Lists the angles where the pie starts, passes a corner of the rectangle and ends, then joins
 * each neighbouring pair to the centre as a triangle. Angles are held as distances travelled from
 * the start, so both directions share the same sorting and the sign is applied again only for
 * vertexAt.
 */
#include "RadialFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cardmath::sdl {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

std::vector<FillVertex> RadialFill::Build(float x, float y, float w, float h, float amount,
                                          FillOrigin origin, FillDirection direction) {
    std::vector<FillVertex> out;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || w <= 0.0f || h <= 0.0f)
        return out;

    const float hw = w * 0.5f, hh = h * 0.5f;
    const float cx = x + hw, cy = y + hh;
    const float sign = direction == FillDirection::Clockwise ? 1.0f : -1.0f;
    // Angles run clockwise from twelve o'clock; direction (sin a, -cos a) with y down.
    const float start = static_cast<float>(origin) * kTwoPi / 4.0f;
    const float sweep = amount * kTwoPi;

    // Follows a ray from the centre to the nearer edge. For a 200 by 100 rectangle at a quarter
    // turn, dx is 1 and tx is 100 while ty is infinite, giving the middle of the right edge. The
    // threshold avoids dividing by almost zero.
    auto vertexAt = [&](float a) {
        float dx = std::sin(a), dy = -std::cos(a);
        float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : INFINITY;
        float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : INFINITY;
        float t = std::min(tx, ty);
        float px = cx + dx * t, py = cy + dy * t;
        return FillVertex{px, py, (px - x) / w, (py - y) / h};
    };

    // The rectangle's corners must be vertices too, or the pie would cut across them.
    const float c = std::atan2(hw, hh);
    const float corners[4] = {c, std::numbers::pi_v<float> - c, std::numbers::pi_v<float> + c,
                              kTwoPi - c};
    std::vector<float> offsets{0.0f};
    // fmod keeps the sign of its input, so two full turns are added to make it positive.
    for (float corner : corners) {
        // How far along the sweep this corner lies, in [0, 2 pi).
        float off = std::fmod(sign * (corner - start) + 2 * kTwoPi, kTwoPi);
        if (off > 1e-5f && off < sweep - 1e-5f)
            offsets.push_back(off);
    }
    offsets.push_back(sweep);
    std::sort(offsets.begin(), offsets.end());
    // When the sweep is so small that its end merges with its start, no triangle results.
    offsets.erase(std::unique(offsets.begin(), offsets.end(),
                              [](float a, float b) { return std::abs(a - b) < 1e-5f; }),
                  offsets.end());

    const FillVertex centre{cx, cy, 0.5f, 0.5f};
    // Half a square, clockwise from the top, has offsets 0, 45, 135 and 180 degrees, so three
    // triangles.
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        out.push_back(centre);
        out.push_back(vertexAt(start + sign * offsets[i]));
        out.push_back(vertexAt(start + sign * offsets[i + 1]));
    }
    return out;
}

}  // namespace cardmath::sdl
