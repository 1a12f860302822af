#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/CameraBackend.h"

namespace cardmath {

// The webcam as the app sees it: loads libcardmath_webcam.so (OpenCV's video capture) on a
// thread of its own, so neither the process start nor a frame waits for it. Until it is
// loaded the device list is empty, which the detector treats as "no camera yet" and waits.
// Frame-loop thread only, like every camera backend.
class WebCamLoader : public engine::CameraBackend {
public:
    explicit WebCamLoader(bool mirrorFlip, std::string modulePath = DefaultModulePath());
    ~WebCamLoader() override;

    // True once the library is loaded and usable; failed() once it could not be.
    bool ready() const;
    bool failed() const;

    std::vector<engine::WebCamDevice> devices() override;
    std::unique_ptr<engine::CameraCapture> Open(std::string_view deviceName, int width, int height,
                                                int fps) override;

    // The library in the build tree, else beside the executable.
    static std::string DefaultModulePath();

private:
    void Load(std::string modulePath, bool mirrorFlip);
    engine::CameraBackend* backend() const;

    mutable std::mutex m_mutex;
    std::unique_ptr<engine::CameraBackend> m_backend;
    bool m_failed = false;
    std::thread m_thread;
};

}  // namespace cardmath
