/*
 * Sorts a screen into phone, portrait tablet or landscape by its diagonal in inches.
 */
#include "DeviceClass.h"

#include <cmath>

namespace cardmath {

DeviceClass DeviceClass::Classify(int screenWidth, int screenHeight, float dpi, bool portrait) {
    DeviceClass c;
    c.dpi = dpi > 0 && std::isfinite(dpi) ? dpi : kFallbackDpi;
    const double w = screenWidth;
    const double h = screenHeight;
    // 1200 × 1920 pixels at 320 dpi give about 2264 / 320 = 7.08 inches, a tablet in portrait.
    c.inches = static_cast<float>(std::sqrt(w * w + h * h) / c.dpi);
    if (!portrait) {
        c.kind = Kind::Landscape;
    } else if (c.inches >= kTabletInches) {
        c.kind = Kind::PortraitTablet;
        c.cameraWidth = 1280;
        c.cameraHeight = 720;
    } else {
        c.kind = Kind::Phone;
    }
    return c;
}

}  // namespace cardmath
