#pragma once

namespace cardmath {

// Adds the counting course to the play scene.
void RegisterCountNumCourse();

}  // namespace cardmath
