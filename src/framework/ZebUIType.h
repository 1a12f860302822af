#pragma once

#include <cstdint>

namespace cardmath {

// The display layers under a scene's canvas.
enum class ZebUIType : std::uint8_t { Hud = 1, Normal = 2, Cover = 3, Overlay = 4 };

}  // namespace cardmath
