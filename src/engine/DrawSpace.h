#pragma once

#include "Affine2D.h"
#include "DrawList.h"

namespace engine {

class RectTransform;

// Where a UI object is drawn: the map from its rect's local space to screen pixels (y up), and
// the screen height that turns those into window pixels (origin top-left, y down).
class DrawSpace {
public:
    DrawSpace(const Affine2D& toScreen, float screenHeight)
        : m_toScreen(toScreen), m_screenHeight(screenHeight) {}
    static DrawSpace Of(const RectTransform& rect);

    const Affine2D& toScreen() const { return m_toScreen; }
    // A point of the local space in window pixels.
    Vec2 ToWindow(Vec2 local) const;
    // Lays the command over a local rectangle (min corner and size).
    void Place(DrawCommand& cmd, Vec2 localMin, Vec2 localSize) const;
    // Lays the command over a rectangle around a screen origin (y up), scaled and turned
    // counter-clockwise: its window rectangle before the turn, the point it turns about, the
    // turn and the mirroring.
    static void Place(DrawCommand& cmd, Vec2 origin, Vec2 scale, float degreesCcw, Vec2 localMin,
                      Vec2 localSize, float screenHeight);

private:
    Affine2D m_toScreen;
    float m_screenHeight;
};

}  // namespace engine
