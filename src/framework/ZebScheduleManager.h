#pragma once

#include <any>
#include <memory>
#include <vector>

#include "ZebManager.h"
#include "engine/Callback.h"
#include "engine/Routine.h"

namespace cardmath {

using ZebCallback = engine::Callback<void(const std::any&)>;

struct ZebFrameSchedule {
    int InvokeFrame = 0;
    ZebCallback Callback;
    std::any Arguments;
    bool removed = false;
};

struct ZebTimeSchedule {
    float InvokeTime = 0;
    ZebCallback Callback;
    std::any Arguments;
    bool removed = false;
};

// Runs callbacks after a number of frames or seconds of game time. Entries due in one step run
// from the latest scheduled to the earliest; an entry scheduled during a step waits for the
// next, and one removed during a step (by another callback) does not run.
class ZebScheduleManager : public ZebManagerOf<ZebScheduleManager> {
public:
    static constexpr const char* className = "ZebScheduleManager";

    std::shared_ptr<ZebFrameSchedule> RunAfterFrame(int frame, ZebCallback callback,
                                                    std::any args = {});
    std::shared_ptr<ZebTimeSchedule> RunAfterTime(float time, ZebCallback callback,
                                                  std::any args = {});
    void RemoveFrameSchedule(const std::shared_ptr<ZebFrameSchedule>& schedule);
    void RemoveTimeSchedule(const std::shared_ptr<ZebTimeSchedule>& schedule);
    void ClearAllSchedules();
    void Clear() override { ClearAllSchedules(); }

    int dealedFrame() const { return m_dealedFrame; }
    std::size_t pendingCount() const { return m_frameSchedules.size() + m_timeSchedules.size(); }

protected:
    void Awake() override;

private:
    engine::Routine Tick();
    void FrameStep();
    void TimeStep();

    std::vector<std::shared_ptr<ZebFrameSchedule>> m_frameSchedules;
    std::vector<std::shared_ptr<ZebTimeSchedule>> m_timeSchedules;
    int m_dealedFrame = 0;
    float m_dealedTime = 0;
};

}  // namespace cardmath
