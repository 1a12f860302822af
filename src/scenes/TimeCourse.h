#pragma once

namespace cardmath {

// Adds the time course to the play scene.
void RegisterTimeCourse();

}  // namespace cardmath
