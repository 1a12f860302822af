#pragma once

#include <cstdint>

namespace cardmath {

// The courses; the four level courses have a level table and a progress list.
enum class CourseType : int32_t {
    NumRecog = 0,
    CountNum = 1,
    PlusSub = 2,
    MulDiv = 3,
    Interest = 4,  // data set "Instract"
    Time = 5,
};

}  // namespace cardmath
