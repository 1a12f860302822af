#pragma once

#include <string>

#include "ZebManager.h"
#include "engine/Vector.h"

namespace cardmath {

// Places visual effects, optionally from the pool, and removes them after a time.
class ZebEffectManager : public ZebManagerOf<ZebEffectManager> {
public:
    static constexpr const char* className = "ZebEffectManager";

    // A copy at location's world position and rotation; destroyed after duration (> 0).
    engine::GameObject* CreateToLocation(engine::GameObject* location, const std::string& path,
                                         float duration);
    // A copy under parent at its origin, unrotated, scale 1; destroyed after duration (> 0).
    engine::GameObject* CreateToParent(engine::GameObject* parent, const std::string& path,
                                       float duration);
    // A pooled copy placed under parent at pos (parent-local when isLocal) with the local
    // rotation (Euler degrees); back in the pool after recycleTime.
    engine::GameObject* PlayEffectFromPool(const std::string& path, engine::GameObject* parent,
                                           engine::Vec3 pos, engine::Vec3 localRotation,
                                           float recycleTime, bool isLocal);
};

}  // namespace cardmath
