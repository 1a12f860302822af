#pragma once

#include "Vector.h"

namespace engine {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translation, then rotation by degrees counter-clockwise, then scale (applied to a point
    // in that reverse order).
    static Affine2D TRS(Vec2 translation, float degrees, Vec2 scale);
    Affine2D operator*(const Affine2D& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D Inverse() const;
    // The rotation in degrees and the scale it carries (no shear assumed).
    float RotationDegrees() const;
    Vec2 Scale() const;
};

}  // namespace engine
