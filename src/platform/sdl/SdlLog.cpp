#include "SdlLog.h"

#include <cstdio>

namespace cardmath::sdl {

namespace {

void Write(const char* level, std::string_view line) {
    std::fprintf(stderr, "[%s] sdl: %.*s\n", level, static_cast<int>(line.size()), line.data());
}

}  // namespace

void SdlLog::Info(std::string_view line) {
    Write("info", line);
}
void SdlLog::Warning(std::string_view line) {
    Write("warning", line);
}
void SdlLog::Error(std::string_view line) {
    Write("error", line);
}

}  // namespace cardmath::sdl
