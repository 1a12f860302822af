#pragma once

#include <vector>

#include "engine/PlatformBackend.h"

union SDL_Event;

namespace cardmath::sdl {

class SdlWindow;

// The engine's window system on SDL: events (touch, the mouse as a single touch, keys,
// text incl. IME text, focus, resizes, quit), orientation switches, the browser and the
// screen saver.
class SdlPlatform : public engine::PlatformBackend {
public:
    explicit SdlPlatform(SdlWindow& window);

    void PollEvents(std::vector<engine::InputEvent>& out) override;
    void OpenURL(std::string_view url) override;
    void RequestOrientation(engine::ScreenOrientation orientation) override;
    void SetKeepAwake(bool keepAwake) override;

    // Turns one SDL event into engine events (public so tests can feed events).
    void Translate(const SDL_Event& event, std::vector<engine::InputEvent>& out) const;

private:
    engine::Vec2 ToPixels(float x, float y) const;

    SdlWindow& m_window;
    int m_reportedWidth = 0;
    int m_reportedHeight = 0;
};

}  // namespace cardmath::sdl
