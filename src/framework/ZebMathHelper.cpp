/*
 * Measures a directed angle between two vectors and decides random chances.
 */
#include "ZebMathHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"

namespace cardmath {

float ZebMathHelper::Angle(engine::Vec2 from, engine::Vec2 to) {
    float lengths = from.magnitude() * to.magnitude();
    // A zero vector has no direction and would cause a division by zero below.
    if (lengths <= 0)
        return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    float cosine = std::clamp((from.x * to.x + from.y * to.y) / lengths, -1.0f, 1.0f);
    float degrees = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    float crossZ = from.x * to.y - from.y * to.x;
    // acos covers 0 to 180, so the cross product's sign picks the side: from (1, 0) to (0, 1)
    // gives 360 - 90 = 270.
    return crossZ > 0 ? 360.0f - degrees : degrees;
}

bool ZebMathHelper::IsCritical(float rate) {
    return rate >= engine::Random::Value();
}

}  // namespace cardmath
