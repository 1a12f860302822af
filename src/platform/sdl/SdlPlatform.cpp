#include "SdlPlatform.h"

#include <SDL.h>

#include <string>

#include "SdlKeys.h"
#include "SdlLog.h"
#include "SdlWindow.h"

namespace cardmath::sdl {

using engine::InputEvent;
using engine::InputEventType;

namespace {

// The finger the mouse's left button plays; far from the small ids real touches get.
constexpr int kMouseFinger = 1 << 20;

}  // namespace

SdlPlatform::SdlPlatform(SdlWindow& window) : m_window(window) {
    // Touches are reported as touches; SDL's mouse events made from them would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

engine::Vec2 SdlPlatform::ToPixels(float x, float y) const {
    // Mouse positions are in window points; drawing is in pixels (they differ on HiDPI).
    int pw = m_window.width(), ph = m_window.height(), ww = pw, wh = ph;
    if (m_window.window())
        SDL_GetWindowSize(m_window.window(), &ww, &wh);
    return {ww > 0 ? x * pw / ww : x, wh > 0 ? y * ph / wh : y};
}

void SdlPlatform::Translate(const SDL_Event& e, std::vector<InputEvent>& out) const {
    InputEvent ev;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID)
                return;
            ev.position = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) {
                // The left button is a single touch, so touch code works with a mouse; the
                // engine makes the first finger mouse button 0 again.
                ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::TouchDown
                                                        : InputEventType::TouchUp;
                ev.fingerId = kMouseFinger;
                break;
            }
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown
                                                    : InputEventType::PointerUp;
            ev.button = e.button.button == SDL_BUTTON_LEFT    ? 0
                        : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                              : 2;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                return;
            ev.position = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (e.motion.state & SDL_BUTTON_LMASK) {
                ev.type = InputEventType::TouchMove;
                ev.fingerId = kMouseFinger;
            } else {
                ev.type = InputEventType::PointerMove;
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            ev.type = e.type == SDL_FINGERDOWN     ? InputEventType::TouchDown
                      : e.type == SDL_FINGERMOTION ? InputEventType::TouchMove
                                                   : InputEventType::TouchUp;
            // Finger positions are 0..1 over the window.
            ev.position = {e.tfinger.x * m_window.width(), e.tfinger.y * m_window.height()};
            ev.fingerId = static_cast<int>(e.tfinger.fingerId);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            ev.key = SdlKeys::FromSdl(e.key.keysym.sym);
            if (ev.key == engine::KeyCode::None || (e.key.repeat && e.type == SDL_KEYDOWN)) {
                return;
            }
            break;
        case SDL_TEXTINPUT:
            // Committed text, including what an input method (Korean IME) composed.
            ev.type = InputEventType::Text;
            ev.text = e.text.text;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                ev.type = InputEventType::FocusGained;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ev.type = InputEventType::FocusLost;
            } else {
                return;  // sizes are compared once per poll instead
            }
            break;
        case SDL_QUIT:
            ev.type = InputEventType::QuitRequest;
            break;
        default:
            return;
    }
    out.push_back(std::move(ev));
}

void SdlPlatform::PollEvents(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Translate(e, out);
    // One Resize at the start and one per change, whether it came from the user, the window
    // manager or an orientation request (headless drivers send no window events for those).
    int w = m_window.width(), h = m_window.height();
    if (w != m_reportedWidth || h != m_reportedHeight) {
        m_reportedWidth = w;
        m_reportedHeight = h;
        InputEvent ev;
        ev.type = InputEventType::Resize;
        ev.width = w;
        ev.height = h;
        out.push_back(ev);
    }
}

void SdlPlatform::OpenURL(std::string_view url) {
    // Only web and mail addresses: a content or server text must not start local programs
    // or open local files.
    std::string text(url);
    if (!text.starts_with("https://") && !text.starts_with("http://") &&
        !text.starts_with("mailto:")) {
        SdlLog::Warning("not opening '" + text + "': only http, https and mailto addresses");
        return;
    }
    if (SDL_OpenURL(text.c_str()) != 0) {
        SdlLog::Warning("cannot open " + text + ": " + SDL_GetError());
    }
}

void SdlPlatform::RequestOrientation(engine::ScreenOrientation orientation) {
    bool portrait = orientation == engine::ScreenOrientation::Portrait ||
                    orientation == engine::ScreenOrientation::PortraitUpsideDown;
    m_window.SetOrientation(portrait ? Orientation::Portrait : Orientation::Landscape);
}

void SdlPlatform::SetKeepAwake(bool keepAwake) {
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace cardmath::sdl
