#pragma once

#include <vector>

namespace cardmath::sdl {

// A corner of a fill triangle: screen position and texture coordinate (0..1 over the rect).
struct FillVertex {
    float x = 0, y = 0, u = 0, v = 0;
};

// Where a radial fill starts, as on a clock face.
enum class FillOrigin { Top, Right, Bottom, Left };
enum class FillDirection { Clockwise, CounterClockwise };

// The pie of a 360-degree radial fill clipped to its rectangle, as a triangle list
// (three vertices per triangle) fanned around the centre.
class RadialFill {
public:
    static std::vector<FillVertex> Build(float x, float y, float w, float h, float amount,
                                         FillOrigin origin = FillOrigin::Top,
                                         FillDirection direction = FillDirection::Clockwise);
};

}  // namespace cardmath::sdl
