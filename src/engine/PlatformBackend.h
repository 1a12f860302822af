#pragma once

#include <string_view>
#include <vector>

#include "InputEvent.h"
#include "ScreenOrientation.h"

namespace engine {

// What the engine asks of the window system. The defaults are the null platform: no events,
// requests logged or ignored. The SDL platform overrides all of them.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    // Called once per frame before input is read: append what happened since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out);
    // Opens a web address in the system browser.
    virtual void OpenURL(std::string_view url);
    // Switches the window between portrait and landscape; the platform then reports a Resize.
    virtual void RequestOrientation(ScreenOrientation orientation);
    // Keeps the display from sleeping while true.
    virtual void SetKeepAwake(bool keepAwake);
};

}  // namespace engine
