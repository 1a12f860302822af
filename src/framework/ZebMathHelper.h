#pragma once

#include "engine/Vector.h"

namespace cardmath {

class ZebMathHelper {
public:
    // Degrees from `from` to `to`, 0 to 360: clockwise turns up to 180, anticlockwise past it.
    static float Angle(engine::Vec2 from, engine::Vec2 to);
    // True when rate >= a uniform draw from [0, 1] (the engine's shared generator).
    static bool IsCritical(float rate);
};

}  // namespace cardmath
