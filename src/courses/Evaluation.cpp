/*
 * Rates the learner's progress with five values and a letter grade. Compute takes one value from
 * the number of starred levels, one from their share of possible stars and three from averages
 * over unlocked levels, then passes the sum to GradeFor.
 */
#include "courses/Evaluation.h"

#include <initializer_list>
#include <vector>

namespace cardmath {

namespace {

using List = std::vector<UserLevelInfo::LevelInfo>;

// Average stars of the unlocked levels of the lists (0 if none), scaled to 1..5.
float UnlockedValue(std::initializer_list<const List*> lists) {
    float sum = 0.0f;
    int count = 0;
    for (const List* list : lists)
        for (const auto& level : *list)
            if (!level.isLock) {
                // An unlocked level without stars still counts and lowers the average.
                sum += level.score;
                ++count;
            }
    float average = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    // Maps 0 to 3 stars onto 1 to 5: an average of 1.5 gives 3, and no unlocked levels gives 1.
    return average / 3.0f * 4.0f + 1.0f;
}

}  // namespace

// Each limit belongs to the grade above it: 11 is already "B".
std::string Evaluation::GradeFor(float sum) {
    if (sum < 8)
        return "C";
    if (sum < 11)
        return "C+";
    if (sum < 14)
        return "B";
    if (sum < 19)
        return "B+";
    if (sum < 23)
        return "A";
    return "A+";
}

Evaluation Evaluation::Compute(const UserLevelInfo& progress) {
    const List* count = &progress.countLevelInfo;
    const List* plus = &progress.plusSubLevelInfo;
    const List* mul = &progress.mulDivLevelInfo;
    Evaluation e;
    float starSum = 0.0f;
    for (const List* list : {count, plus, mul})
        for (const auto& level : *list)
            if (level.score > 0) {
                ++e.starredLevels;
                starSum += level.score;
            }
    const int n = e.starredLevels;
    e.values[0] = n == 0 ? 1 : n <= 10 ? 2 : n <= 20 ? 3 : n <= 50 ? 4 : 5;
    // Three stars a level is the full share: 48 stars on 20 levels give 48 / 60 = 0.8, which
    // scores 4.
    const float a = n == 0 ? 0.0f : starSum / (3.0f * static_cast<float>(n));
    e.values[1] = (n == 0 || a == 0) ? 1 : a <= 0.4f ? 2 : a <= 0.7f ? 3 : a <= 0.9f ? 4 : 5;
    e.values[2] = UnlockedValue({count});
    e.values[3] = UnlockedValue({count, plus, mul});
    e.values[4] = UnlockedValue({plus, mul});
    // With no stars at all the five values are 1 each, and the sum of 5 grades as "C".
    float sum = 0.0f;
    for (float v : e.values)
        sum += v;
    e.grade = GradeFor(sum);
    return e;
}

}  // namespace cardmath
