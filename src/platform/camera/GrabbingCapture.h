#pragma once

#include <string>

#include "engine/CameraBackend.h"
#include "platform/camera/NewestFrame.h"

namespace cardmath {

// A capture that grabs frames on a thread of its own and keeps the newest for the frame loop.
// Header-only, as the webcam's shared library carries it too.
class GrabbingCapture : public engine::CameraCapture {
public:
    int width() const override { return m_newest.width(); }
    int height() const override { return m_newest.height(); }
    bool GetPixels(std::vector<std::uint8_t>& rgba) override { return m_newest.CopyTo(rgba); }
    std::uint64_t frameCount() const override { return m_newest.count(); }

protected:
    explicit GrabbingCapture(std::string deviceName)
        : engine::CameraCapture(std::move(deviceName)) {}

    NewestFrame m_newest;
};

}  // namespace cardmath
