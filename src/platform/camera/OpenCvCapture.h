#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/camera/GrabbingCapture.h"

namespace cardmath {

// One webcam (or video file) opened through OpenCV's video capture. A thread of its own opens
// the device, so a slow camera never stalls the frame, and then reads frames as they come. A
// device that stops delivering (unplugged) ends the capture with one log line; a file plays at
// its own rate and stops at its end.
class OpenCvCapture : public GrabbingCapture {
public:
    struct Source {
        std::string name;  // a device path, or a video file when isFile
        bool isFile = false;
        int width = 640;  // asked for; the camera may deliver another size
        int height = 480;
        int fps = 30;
        bool mirrorFlip = false;
    };
    using LogFn = void (*)(int level, const char* line);

    OpenCvCapture(Source source, LogFn log);
    ~OpenCvCapture() override;

    void Play() override;
    void Pause() override;
    void Stop() override;
    bool isPlaying() const override;

private:
    void Loop();
    void Say(int level, const std::string& line) const;

    const Source m_source;
    const LogFn m_log;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wanted = false;  // Play() was called and no Pause() or Stop() since
    bool m_open = false;    // the device is open and delivering
    bool m_ended = false;   // failed, unplugged, at the end of the file, or stopped
    bool m_quit = false;
    std::thread m_thread;
};

}  // namespace cardmath
