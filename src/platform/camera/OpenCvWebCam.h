#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/CameraBackend.h"

namespace cardmath {

// Webcams through OpenCV's video capture (Video4Linux). Lives in its own shared library,
// libcardmath_webcam.so, which the app loads off the frame loop (WebCamLoader): linking the
// video-capture library costs every process ~170 ms at start.
class OpenCvWebCam : public engine::CameraBackend {
public:
    // Where the library's log lines go (the engine's log lives in the app).
    using LogFn = void (*)(int level, const char* line);

    // mirrorFlip turns every frame left to right (a webcam that looks at the pad directly,
    // not through a mirror). Video files in extraSources are listed and opened like devices
    // (tests, demonstrations).
    OpenCvWebCam(bool mirrorFlip, LogFn log, std::vector<std::string> extraSources = {});

    std::vector<engine::WebCamDevice> devices() override;
    std::unique_ptr<engine::CameraCapture> Open(std::string_view deviceName, int width, int height,
                                                int fps) override;

private:
    bool m_mirrorFlip;
    LogFn m_log;
    std::vector<std::string> m_extraSources;
};

}  // namespace cardmath

// The library's entry point, found with dlsym: a new backend the caller owns.
extern "C" cardmath::OpenCvWebCam* cardmath_CreateWebCam(int mirrorFlip,
                                                         cardmath::OpenCvWebCam::LogFn log);
