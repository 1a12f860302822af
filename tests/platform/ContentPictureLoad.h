#pragma once

#include "sdl/SdlWindow.h"

namespace cardmath::sdl {

// Draws every picture of the content, one a frame, in a window (or headless surface) of its
// own, and expects the process to stay under 200 MB resident. Skips when the generated
// pictures are not there.
void ExpectEveryContentPictureWithinBudget(Display display);

}  // namespace cardmath::sdl
