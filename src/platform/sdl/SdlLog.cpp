/*
 * Forwards each line at its own level; the prefix travels as a separate argument, so no string is
 * joined here.
 */
#include "SdlLog.h"

#include "engine/Log.h"

namespace cardmath::sdl {

void SdlLog::Info(std::string_view line) {
    engine::Log::Info("SDL: ", line);
}
void SdlLog::Warning(std::string_view line) {
    engine::Log::Warning("SDL: ", line);
}
void SdlLog::Error(std::string_view line) {
    engine::Log::Error("SDL: ", line);
}

}  // namespace cardmath::sdl
