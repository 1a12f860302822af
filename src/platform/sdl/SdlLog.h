#pragma once

#include <string_view>

namespace cardmath::sdl {

// Log lines of the SDL backends, through the engine's log with an "SDL: " prefix.
class SdlLog {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
};

}  // namespace cardmath::sdl
