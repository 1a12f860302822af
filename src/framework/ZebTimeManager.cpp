/*
 * Stores the server time together with the local uptime at which it was set, and answers queries
 * by adding the uptime elapsed since then.
 */
#include "ZebTimeManager.h"

#include <chrono>
#include <cmath>

#include "engine/Time.h"

namespace cardmath {

void ZebTimeManager::Awake() {
    RegisterManager();
    using namespace std::chrono;
    // The machine's own clock stands in until the first sync.
    m_serverTime = duration<double>(system_clock::now().time_since_epoch()).count();
    m_lastSyncTime = engine::Time::realtimeSinceStartup();
}

void ZebTimeManager::OnSyncServerTime(std::int32_t servTime, std::int32_t milliSec) {
    m_serverTime = servTime + milliSec * 0.001;
    m_lastSyncTime = engine::Time::realtimeSinceStartup();
}

// Synced at 100 s and 250 ms, a call 0.8 s later floors 101.05 to 101.
std::int32_t ZebTimeManager::GetServerTime() const {
    return static_cast<std::int32_t>(
        std::floor(engine::Time::realtimeSinceStartup() - m_lastSyncTime + m_serverTime));
}

}  // namespace cardmath
