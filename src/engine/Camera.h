#pragma once

#include "Color.h"
#include "Component.h"
#include "Tracked.h"
#include "Vector.h"

namespace engine {

// An orthographic camera looking down -z at its position: orthographicSize is half the view
// height in world units; the width follows the screen's aspect. Rotation is not applied.
class Camera : public Component, public Tracked<Camera> {
public:
    float orthographicSize() const { return m_size; }
    void set_orthographicSize(float size) { m_size = size; }
    Color backgroundColor() const { return m_background; }
    void set_backgroundColor(Color color) { m_background = color; }

    // Screen pixels (origin bottom-left) to world; z is the camera's z plus the screen z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    // The camera tagged "MainCamera", else the first active camera.
    static Camera* main();

private:
    float m_size = 5;
    Color m_background = Color::black();
};

}  // namespace engine
