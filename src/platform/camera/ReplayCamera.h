#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/CameraBackend.h"

namespace cardmath {

// A camera that plays saved frames (PNG or JPEG, in file-name order) from a folder, for bug
// reports and regression tests: `--camera replay:DIR`. Frames are decoded on the capture's own
// thread.
class ReplayCamera : public engine::CameraBackend {
public:
    struct Options {
        // How long each frame is shown; 0 shows each until Advance() is called.
        double secondsPerFrame = 1.0 / 30.0;
        // Start again after the last frame; otherwise the last frame stays.
        bool loop = true;
    };

    explicit ReplayCamera(std::string folder);
    ReplayCamera(std::string folder, Options options);

    // The frame files found, sorted; empty when the folder has none (then there is no device).
    const std::vector<std::string>& files() const { return m_files; }
    const std::string& deviceName() const { return m_name; }
    // With secondsPerFrame 0: moves every open capture to the next frame.
    void Advance() { m_manualIndex->fetch_add(1); }

    std::vector<engine::WebCamDevice> devices() override;
    std::unique_ptr<engine::CameraCapture> Open(std::string_view deviceName, int width, int height,
                                                int fps) override;

private:
    std::string m_name;
    Options m_options;
    std::vector<std::string> m_files;
    std::shared_ptr<std::atomic<int>> m_manualIndex = std::make_shared<std::atomic<int>>(0);
};

}  // namespace cardmath
