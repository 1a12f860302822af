/*
 * Converts between screen pixels and world units for a camera whose m_size is half the visible
 * height, and picks the main camera. Both conversions measure from the screen centre and use only
 * the camera's position, not its rotation.
 */
#include "Camera.h"

#include "Engine.h"
#include "Screen.h"

namespace engine {

float Camera::unitsPerPixel() const {
    // Size 5 on a screen 1000 pixels high gives 0.01 units per pixel; 0 stands for a screen
    // without height, which WorldToScreenPoint checks before dividing.
    return Screen::height() > 0 ? 2 * m_size / static_cast<float>(Screen::height()) : 0;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 c = transform().position();
    const float k = unitsPerPixel();
    return {c.x + (screen.x - Screen::width() / 2.0f) * k,
            c.y + (screen.y - Screen::height() / 2.0f) * k, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = transform().position();
    const float k = unitsPerPixel();
    if (k == 0)
        return {};
    return {(world.x - c.x) / k + Screen::width() / 2.0f,
            (world.y - c.y) / k + Screen::height() / 2.0f, world.z - c.z};
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : All()) {
        if (!camera->isActiveAndEnabled() || camera->gameObject()->isDestroying())
            continue;
        if (camera->gameObject()->CompareTag("MainCamera"))
            return camera;
        if (!first)
            first = camera;
    }
    // With no usable tagged camera the first usable one serves, or null when there is none.
    return first;
}

}  // namespace engine
