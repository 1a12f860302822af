#include "Affine2D.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine2D Affine2D::TRS(Vec2 t, float degrees, Vec2 s) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    if (det == 0)
        return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// A mirror is reported as a negative x scale (never a negative y), so a flipped and turned
// object decomposes the way it was built.
float Affine2D::RotationDegrees() const {
    const float sign = a * d - b * c < 0 ? -1.0f : 1.0f;
    return std::atan2(sign * b, sign * a) * 180.0f / std::numbers::pi_v<float>;
}

Vec2 Affine2D::Scale() const {
    const float det = a * d - b * c;
    const float sx = std::sqrt(a * a + b * b) * (det < 0 ? -1.0f : 1.0f);
    return {sx, sx == 0 ? 0 : det / sx};
}

}  // namespace engine
