#pragma once

#include <memory>
#include <string>

#include "engine/CameraBackend.h"

namespace cardmath {

// Builds the camera the app uses from its setting: "webcam", "pad" (the virtual pad),
// "replay:DIR" (saved frames), or empty for the webcam when this machine has one, else the pad.
struct CameraChoice {
    std::string source;
    bool mirrorFlip = false;  // turn webcam frames left to right (no mirror in front of it)
    bool landscape = false;   // the pad camera renders the landscape row

    // The stored setting, used where the command line says nothing: "cameraSource" (a source
    // as above) and "cameraMirrorFlip" (1 to turn the frames).
    static constexpr const char* kSourceKey = "cameraSource";
    static constexpr const char* kMirrorFlipKey = "cameraMirrorFlip";

    // The command line's source, else the stored one (a stored source that names no camera is
    // ignored, with a log line); the flip when either asks for it.
    static CameraChoice FromSettings(const std::string& commandLineSource,
                                     bool commandLineMirrorFlip, bool landscape);
    // Whether the source names a camera ("" included).
    static bool IsValid(const std::string& source);
    // The camera; never null (a bad source gets the pad, with a log line).
    std::unique_ptr<engine::CameraBackend> Make() const;
};

}  // namespace cardmath
