/*
 * Null platform defaults: polling appends nothing, a URL is only logged, and orientation and
 * keep-awake requests have no effect.
 */
#include "PlatformBackend.h"

#include "Log.h"

namespace engine {

void PlatformBackend::PollEvents(std::vector<InputEvent>&) {}

void PlatformBackend::OpenURL(std::string_view url) {
    Log::Info("Application: open URL ", url, " (no browser on this platform)");
}

void PlatformBackend::RequestOrientation(ScreenOrientation) {}

void PlatformBackend::SetKeepAwake(bool) {}

}  // namespace engine
