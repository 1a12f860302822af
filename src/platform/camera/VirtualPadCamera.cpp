/*
 * Offers a VirtualPad as one camera device whose frame sizes come from a list of calibration rows.
 * The constructors make sure there is at least one mode and a pad, and the other methods rely on
 * that without checking. Open() hands the shared pad to the capture, so changes made through pad()
 * reach captures already open.
 */
#include "VirtualPadCamera.h"

#include "engine/Log.h"
#include "platform/camera/VirtualPadCapture.h"

namespace cardmath {

VirtualPadCamera::VirtualPadCamera(std::vector<vision::CalibrationRow> modes)
    : VirtualPadCamera(std::move(modes), std::make_shared<VirtualPad>()) {}

std::vector<vision::CalibrationRow> VirtualPadCamera::ModesFor(bool portrait) {
    if (portrait)
        return {vision::CalibrationRow::Phone(), vision::CalibrationRow::Tablet1280()};
    return {vision::CalibrationRow::Landscape()};
}

VirtualPadCamera::VirtualPadCamera(std::vector<vision::CalibrationRow> modes,
                                   std::shared_ptr<VirtualPad> pad)
    : m_modes(std::move(modes)), m_pad(std::move(pad)) {
    if (m_modes.empty())
        m_modes.push_back(vision::CalibrationRow::Phone());
    if (!m_pad)
        m_pad = std::make_shared<VirtualPad>();
}

std::vector<engine::WebCamDevice> VirtualPadCamera::devices() {
    if (!m_pad->pluggedIn())
        return {};
    return {{kDeviceName, true}};
}

std::unique_ptr<engine::CameraCapture> VirtualPadCamera::Open(std::string_view deviceName,
                                                              int width, int height, int fps) {
    // The plug is checked here too, as another thread may have pulled it since devices() was
    // called.
    if (deviceName != kDeviceName || !m_pad->pluggedIn()) {
        engine::Log::Warning("VirtualPadCamera: no device \"", deviceName, "\"");
        return nullptr;
    }
    const vision::CalibrationRow* row = &m_modes.front();
    for (const auto& mode : m_modes) {
        // Both sides must match exactly: a request for 1280 × 480 does not get a 1280 × 720 mode.
        if (mode.cameraWidth == width && mode.cameraHeight == height) {
            row = &mode;
            break;
        }
    }
    // The capture's thread takes its own copy of the row, so it keeps no pointer into m_modes.
    return std::make_unique<VirtualPadCapture>(std::string(deviceName), m_pad, *row, fps);
}

}  // namespace cardmath
