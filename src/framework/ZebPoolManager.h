#pragma once

#include <deque>
#include <map>
#include <string>

#include "ZebManager.h"
#include "engine/Ref.h"

namespace cardmath {

// Keeps released copies of assets per path for reuse; each release lets the oldest idle copy
// of that path expire after its life time.
class ZebPoolManager : public ZebManagerOf<ZebPoolManager> {
public:
    static constexpr const char* className = "ZebPoolManager";

    // An idle copy made active, or a new copy of the asset (null when it is missing).
    engine::GameObject* Get(const std::string& path);
    void Put(const std::string& path, engine::GameObject* tr, float lifeTime, int maxCount);
    void KillOne(const std::string& path);
    void Clear() override;
    std::size_t idleCount(const std::string& path) const;

private:
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> m_pool;
};

}  // namespace cardmath
