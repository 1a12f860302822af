#pragma once

#include "content/UserLevelInfo.h"

#include <array>
#include <string>

namespace cardmath {

// The learner's overall evaluation over the counting, plus/minus and multiply/divide
// progress: five values of 1 to 5, their grade and the number of starred levels.
struct Evaluation {
    std::array<float, 5> values{};
    int starredLevels = 0;
    std::string grade;

    static Evaluation Compute(const UserLevelInfo& progress);
    // "C" below 8, "C+" below 11, "B" below 14, "B+" below 19, "A" below 23, else "A+".
    static std::string GradeFor(float sum);
};

}  // namespace cardmath
