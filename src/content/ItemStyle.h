#pragma once

#include <cstdint>

namespace cardmath {

// How the questions of a level are shown; stored in the tables as its integer value.
enum class ItemStyle : int32_t {
    Things = 0,
    Points = 1,
    Formula = 2,
    Text = 3,
    TextCartoon = 4,
};

}  // namespace cardmath
