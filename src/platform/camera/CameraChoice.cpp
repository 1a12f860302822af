/*
 * Turns the command line and the stored settings into a camera backend. FromSettings merges the
 * two into a CameraChoice and Make resolves that to a backend. An empty source stays empty until
 * Make, which is where the device list is consulted.
 */
#include "CameraChoice.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/camera/ReplayCamera.h"
#include "platform/camera/V4l2Devices.h"
#include "platform/camera/VirtualPadCamera.h"
#include "platform/camera/WebCamLoader.h"

namespace cardmath {

namespace {
constexpr std::string_view kReplay = "replay:";
}

CameraChoice CameraChoice::FromSettings(const std::string& commandLineSource,
                                        bool commandLineMirrorFlip, bool landscape) {
    CameraChoice choice{commandLineSource, commandLineMirrorFlip, landscape};
    // A source from the command line skips the validity check here; Make handles an unknown one.
    if (choice.source.empty()) {
        choice.source = engine::PlayerPrefs::GetString(kSourceKey);
        if (!IsValid(choice.source)) {
            engine::Log::Warning("Camera: the stored camera \"", choice.source,
                                 "\" names none; choosing one");
            choice.source.clear();
        }
    }
    // Either setting can turn the flip on, but neither can turn off what the other asked for.
    choice.mirrorFlip = choice.mirrorFlip || engine::PlayerPrefs::GetInt(kMirrorFlipKey) != 0;
    return choice;
}

bool CameraChoice::IsValid(const std::string& source) {
    // Searching backwards from position 0 tests only the start of the string. "replay:" alone is
    // refused because no directory follows it, while "replay:a" passes.
    return source.empty() || source == "webcam" || source == "pad" ||
           (source.rfind(kReplay, 0) == 0 && source.size() > kReplay.size());
}

std::unique_ptr<engine::CameraBackend> CameraChoice::Make() const {
    std::string use = source;
    if (use.empty())
        use = V4l2Devices::List().empty() ? "pad" : "webcam";
    if (use == "webcam") {
        engine::Log::Info("Camera: the webcam", mirrorFlip ? ", mirrored" : "");
        return std::make_unique<WebCamLoader>(mirrorFlip);
    }
    // The same test as in IsValid, so a bare "replay:" from the command line goes on to the pad
    // below.
    if (use.rfind(kReplay, 0) == 0 && use.size() > kReplay.size()) {
        engine::Log::Info("Camera: replaying ", use.substr(kReplay.size()));
        return std::make_unique<ReplayCamera>(use.substr(kReplay.size()));
    }
    if (use != "pad")
        engine::Log::Warning("Camera: unknown camera \"", use, "\"; using the virtual pad");
    engine::Log::Info("Camera: the virtual pad");
    return std::make_unique<VirtualPadCamera>(VirtualPadCamera::ModesFor(!landscape));
}

}  // namespace cardmath
