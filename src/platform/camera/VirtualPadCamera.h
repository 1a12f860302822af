#pragma once

#include <memory>
#include <vector>

#include "engine/CameraBackend.h"
#include "platform/camera/VirtualPad.h"
#include "sim/CalibrationRow.h"

namespace cardmath {

// A camera over the pad simulator: the cards of its VirtualPad seen through the mirror of a
// device class, rendered on a thread of the capture's own whenever the pad changes, so the
// real recogniser reads real-looking frames and the frame loop only copies pixels.
//
//   auto camera = std::make_unique<VirtualPadCamera>();      // the phone row, 640 × 480
//   VirtualPad& pad = camera->pad();
//   engine.SetCamera(std::move(camera));                      // the detector opens it
//   auto four = pad.AddCard(vision::CardFace::Digit4, 150, 120);
//   pad.MoveCard(four, 60, 200);  pad.TurnCard(four, 90);  pad.RemoveCard(four);
//
// A capture delivers the first mode matching the size asked for, else the first mode (as a camera
// that cannot give the size asked for does).
class VirtualPadCamera : public engine::CameraBackend {
public:
    static constexpr const char* kDeviceName = "Virtual Pad";

    // Modes: the device classes' calibration rows the camera can deliver, first the default.
    explicit VirtualPadCamera(std::vector<vision::CalibrationRow> modes = {
                                  vision::CalibrationRow::Phone()});
    VirtualPadCamera(std::vector<vision::CalibrationRow> modes, std::shared_ptr<VirtualPad> pad);
    // The modes of a device held upright (phone, then 1280 × 720 tablet) or on its side: the
    // detector only reads frames of its orientation's device classes.
    static std::vector<vision::CalibrationRow> ModesFor(bool portrait);

    VirtualPad& pad() { return *m_pad; }
    std::shared_ptr<VirtualPad> sharedPad() const { return m_pad; }

    // The user's answer to the permission request (granted by default).
    void set_authorization(bool granted) { m_granted = granted; }

    std::vector<engine::WebCamDevice> devices() override;
    bool HasUserAuthorization() override { return m_granted; }
    std::unique_ptr<engine::CameraCapture> Open(std::string_view deviceName, int width, int height,
                                                int fps) override;

private:
    std::vector<vision::CalibrationRow> m_modes;
    std::shared_ptr<VirtualPad> m_pad;
    bool m_granted = true;
};

}  // namespace cardmath
