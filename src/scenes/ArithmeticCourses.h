#pragma once

namespace cardmath {

// Adds the plus/minus, times/divide and interest courses to the play scene.
void RegisterArithmeticCourses();

}  // namespace cardmath
