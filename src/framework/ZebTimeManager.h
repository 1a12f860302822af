#pragma once

#include <cstdint>

#include "ZebManager.h"

namespace cardmath {

// Follows the server's clock from the last sync point.
class ZebTimeManager : public ZebManagerOf<ZebTimeManager> {
public:
    static constexpr const char* className = "ZebTimeManager";

    void OnSyncServerTime(std::int32_t servTime, std::int32_t milliSec);
    // Whole seconds since 1970 on the server's clock.
    std::int32_t GetServerTime() const;

protected:
    void Awake() override;

private:
    double m_serverTime = 0;
    double m_lastSyncTime = 0;
};

}  // namespace cardmath
