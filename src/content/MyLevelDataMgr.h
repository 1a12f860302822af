#pragma once

#include "engine/Component.h"

#include <cstdint>

namespace cardmath {

// Keeps, across scene loads, the subject id that every submitted play record carries
// (37 counting, 38 plus/minus, 39 multiply/divide, 40 interest). The first instance to
// wake stays; a later one removes its own object.
class MyLevelDataMgr : public engine::Component {
public:
    static MyLevelDataMgr* Instance() { return s_instance; }

    int32_t playMode = -1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline MyLevelDataMgr* s_instance = nullptr;
};

}  // namespace cardmath
