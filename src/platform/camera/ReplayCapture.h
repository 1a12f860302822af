#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/camera/GrabbingCapture.h"

namespace cardmath {

// One opened replay camera: a thread decodes the frame due (by time, or by the shared manual
// index) and keeps it for the frame loop to copy.
class ReplayCapture : public GrabbingCapture {
public:
    ReplayCapture(std::string deviceName, std::vector<std::string> files, double secondsPerFrame,
                  bool loop, std::shared_ptr<std::atomic<int>> manualIndex);
    ~ReplayCapture() override;

    void Play() override;
    void Pause() override;
    void Stop() override;
    bool isPlaying() const override;

private:
    void Loop();
    int DueIndex(double playedSeconds) const;

    const std::vector<std::string> m_files;
    const double m_secondsPerFrame;
    const bool m_loop;
    const std::shared_ptr<std::atomic<int>> m_manualIndex;
    const int m_manualStart;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_playing = false;
    bool m_quit = false;
    int m_shown = -1;  // index of the frame held, -1 for none
    std::thread m_thread;
};

}  // namespace cardmath
