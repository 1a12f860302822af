/*
 * Lists capture devices and opens them as OpenCvCapture objects. devices() builds the list afresh
 * on each call, V4L2 nodes first and the extra sources after them, and Open() accepts a name only
 * if it is in that list at that moment. The exported function at the end builds a backend without
 * extra sources.
 */
#include "OpenCvWebCam.h"

#include <algorithm>

#include "platform/camera/OpenCvCapture.h"
#include "platform/camera/V4l2Devices.h"

namespace cardmath {

OpenCvWebCam::OpenCvWebCam(bool mirrorFlip, LogFn log, std::vector<std::string> extraSources)
    : m_mirrorFlip(mirrorFlip), m_log(log), m_extraSources(std::move(extraSources)) {}

std::vector<engine::WebCamDevice> OpenCvWebCam::devices() {
    std::vector<engine::WebCamDevice> out;
    for (const auto& d : V4l2Devices::List())
        out.push_back({d.path, false});
    for (const auto& source : m_extraSources)
        out.push_back({source, false});
    return out;
}

std::unique_ptr<engine::CameraCapture> OpenCvWebCam::Open(std::string_view deviceName, int width,
                                                          int height, int fps) {
    // Listed again here, so a device unplugged since the caller's last look gives null instead of
    // a capture.
    const auto list = devices();
    const bool known = std::any_of(list.begin(), list.end(), [&](const engine::WebCamDevice& d) {
        return d.name == deviceName;
    });
    if (!known)
        return nullptr;
    OpenCvCapture::Source source;
    source.name = std::string(deviceName);
    // The name alone decides this: one that is in the extra sources counts as a file.
    source.isFile =
        std::find(m_extraSources.begin(), m_extraSources.end(), deviceName) != m_extraSources.end();
    source.width = width;
    source.height = height;
    source.fps = fps;
    source.mirrorFlip = m_mirrorFlip;
    return std::make_unique<OpenCvCapture>(source, m_log);
}

}  // namespace cardmath

extern "C" cardmath::OpenCvWebCam* cardmath_CreateWebCam(int mirrorFlip,
                                                         cardmath::OpenCvWebCam::LogFn log) {
    return new cardmath::OpenCvWebCam(mirrorFlip != 0, log);
}
