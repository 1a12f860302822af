/*
 * Maps the digit, letter and function key runs by offset and the other supported keys one by one,
 * with None for the rest. The engine's enum must therefore keep each of those runs consecutive and
 * in the same order.
 */
#include "SdlKeys.h"

#include <SDL_keycode.h>

namespace cardmath::sdl {

using engine::KeyCode;

KeyCode SdlKeys::FromSdl(int32_t key) {
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    // SDL names a letter key by its lowercase symbol, with or without Shift: SDLK_c - SDLK_a is 2,
    // giving A + 2.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // Android's back key
            return KeyCode::Escape;
        // Both Enter keys read as one, so callers cannot tell them apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        // Right Shift and right Ctrl end here too, as only the left ones are listed.
        default:
            return KeyCode::None;
    }
}

}  // namespace cardmath::sdl
