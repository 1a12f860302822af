#pragma once

#include "engine/SingleInstance.h"

#include <cstdint>

namespace cardmath {

// Keeps, across scene loads, the subject id that every submitted play record carries
// (37 counting, 38 plus/minus, 39 multiply/divide, 40 interest). The first instance to
// wake stays (its whole object survives scene loads); a later one removes its own object.
class MyLevelDataMgr
    : public engine::SingleInstance<MyLevelDataMgr, engine::SecondInstance::RemovesItself> {
public:
    int32_t playMode = -1;
};

}  // namespace cardmath
