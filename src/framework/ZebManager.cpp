/*
 * Chooses the timer for a manager's delayed step at each call, depending on whether a scheduler
 * exists at that moment.
 */
#include "ZebManager.h"

#include "ZebScheduleManager.h"

namespace cardmath {

void ZebManager::RunLater(float seconds, std::function<void()> fn) {
    if (ZebScheduleManager* schedule = ZebScheduleManager::Instance()) {
        // The wrapper drops the scheduler's argument, which fn does not take.
        schedule->RunAfterTime(seconds, engine::Bind(this, [fn](const std::any&) { fn(); }));
        return;
    }
    After(seconds, std::move(fn));
}

}  // namespace cardmath
