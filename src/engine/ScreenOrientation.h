/*
 * Names four ways to hold a screen, two upright, two sideways.
 */
#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

}  // namespace engine
