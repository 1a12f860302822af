#pragma once

#include <cstdint>

#include "engine/KeyCode.h"

namespace cardmath::sdl {

// SDL key symbols to the engine's key codes.
class SdlKeys {
public:
    // KeyCode::None for keys the app does not read.
    static engine::KeyCode FromSdl(int32_t sdlKey);
};

}  // namespace cardmath::sdl
