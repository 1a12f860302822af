#pragma once

#include <cstdint>

namespace cardmath {

// The pass mark, the stars and the time limit of a level. Ratios are 32-bit floats, so a
// level of 5 questions with 3 right (exactly 0.6) passes.
struct LevelRules {
    static constexpr float kPassMark = 0.6f;
    static constexpr float kTwoStars = 0.8f;
    static constexpr float kThreeStars = 0.98f;

    // right / divisor as a float; 0 when there is nothing to divide by.
    static float Ratio(int32_t right, int32_t divisor);
    // 0 below the pass mark, else 1, 2 or 3.
    static int32_t Stars(float ratio);
    // The whole level's time: seconds per item times the items, truncated to whole seconds.
    static int32_t TimeLimitSeconds(float timePerItem, int32_t itemCount);
};

}  // namespace cardmath
