#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/camera/GrabbingCapture.h"
#include "platform/camera/VirtualPad.h"
#include "sim/CalibrationRow.h"

namespace cardmath {

// One opened virtual pad camera. A render thread looks at the pad fps times a second and
// renders a new frame when it changed; the frame-loop calls only copy the newest frame.
class VirtualPadCapture : public GrabbingCapture {
public:
    VirtualPadCapture(std::string deviceName, std::shared_ptr<VirtualPad> pad,
                      const vision::CalibrationRow& row, int fps);
    ~VirtualPadCapture() override;

    void Play() override;
    void Pause() override;
    void Stop() override;
    bool isPlaying() const override;

private:
    void RenderLoop(vision::CalibrationRow row);

    std::shared_ptr<VirtualPad> m_pad;
    const int m_periodMs;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_playing = false;
    bool m_quit = false;
    bool m_unplugged = false;  // latched: an unplugged camera stays stopped
    bool m_stale = true;       // render even if the pad did not change (after a stop)
    std::thread m_thread;      // last: started when everything above exists
};

}  // namespace cardmath
