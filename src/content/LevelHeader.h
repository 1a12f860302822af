#pragma once

#include <cstdint>
#include <string>

#include "content/ItemStyle.h"

namespace cardmath {

// The fields every level record of the level tables starts with, in table order.
struct LevelHeader {
    int32_t index = 0;
    std::string describe;
    bool isLimitTime = false;
    float timePerItem = 0.0f;
    bool isReadReconResult = false;
    bool isReadRightResult = false;
    int32_t cardType = 0;
    ItemStyle displayMode = ItemStyle::Things;
};

}  // namespace cardmath
