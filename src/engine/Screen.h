#pragma once

#include "ScreenOrientation.h"

namespace engine {

// The screen (window) size in pixels, its density and orientation, and keep-awake.
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static float dpi() { return s_dpi; }
    static ScreenOrientation orientation() { return s_orientation; }
    // Asks the platform to turn the screen; the size swaps at once when it does not match the
    // new orientation (the platform then reports the real size).
    static void set_orientation(ScreenOrientation orientation);
    static bool isPortrait() { return s_height >= s_width; }
    // Keeps the display from dimming while true.
    static void set_keepAwake(bool keepAwake);
    static bool keepAwake() { return s_keepAwake; }

    // Set by the engine from the platform (and by tests).
    static void SetSize(int width, int height);
    static void set_dpi(float dpi) { s_dpi = dpi; }
    static void Reset();

private:
    static inline int s_width = 768;
    static inline int s_height = 1024;
    static inline float s_dpi = 160;
    static inline ScreenOrientation s_orientation = ScreenOrientation::Portrait;
    static inline bool s_keepAwake = false;
};

}  // namespace engine
