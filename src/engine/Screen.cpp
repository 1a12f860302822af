/*
 * Keeps the stored size and orientation in agreement: setting either one adjusts the other when
 * they disagree. Requests go on to the platform only if there is one.
 */
#include "Screen.h"

#include <utility>

#include "Application.h"
#include "PlatformBackend.h"

namespace engine {

namespace {
bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
}  // namespace

void Screen::set_orientation(ScreenOrientation orientation) {
    s_orientation = orientation;
    // At 768x1024, asking for LandscapeLeft stores 1024x768, while PortraitUpsideDown swaps
    // nothing.
    if (IsPortrait(orientation) != isPortrait())
        std::swap(s_width, s_height);
    if (PlatformBackend* platform = Application::platform())
        platform->RequestOrientation(orientation);
}

void Screen::set_keepAwake(bool keepAwake) {
    s_keepAwake = keepAwake;
    if (PlatformBackend* platform = Application::platform())
        platform->SetKeepAwake(keepAwake);
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    s_width = width;
    s_height = height;
    // PortraitUpsideDown survives a 600x800 size but becomes LandscapeLeft at 800x600. A square
    // size counts as portrait.
    if (IsPortrait(s_orientation) != isPortrait())
        s_orientation =
            isPortrait() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::Reset() {
    s_width = 768;
    s_height = 1024;
    s_dpi = 160;
    s_orientation = ScreenOrientation::Portrait;
    s_keepAwake = false;
}

}  // namespace engine
