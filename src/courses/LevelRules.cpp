/*
 * Turns right answers into a ratio and stars, and item times into a level's time limit.
 */
#include "courses/LevelRules.h"

namespace cardmath {

float LevelRules::Ratio(int32_t right, int32_t divisor) {
    if (divisor <= 0)
        return 0.0f;
    return static_cast<float>(right) / static_cast<float>(divisor);
}

int32_t LevelRules::Stars(float ratio) {
    // The negated comparison also sends a NaN ratio to 0 stars.
    if (!(ratio >= kPassMark))
        return 0;
    int32_t stars = 1;
    if (ratio >= kTwoStars)
        ++stars;
    if (ratio >= kThreeStars)
        ++stars;
    return stars;
}

int32_t LevelRules::TimeLimitSeconds(float timePerItem, int32_t itemCount) {
    // 2.5 s for each of 5 items is 12.5, cut to 12.
    return static_cast<int32_t>(timePerItem * static_cast<float>(itemCount));
}

}  // namespace cardmath
