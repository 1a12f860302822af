/*
 * Finds the file for a path: an absolute one is checked as it stands, without trying extensions,
 * and others go to the engine's resource lookup.
 */
#include "AssetFile.h"

#include <filesystem>

#include "engine/Resources.h"

namespace cardmath::sdl {

std::string AssetFile::Find(const std::string& path,
                            std::initializer_list<const char*> extensions) {
    // With an error code the check returns false instead of throwing.
    std::error_code ec;
    if (!path.empty() && path.front() == '/')
        return std::filesystem::is_regular_file(path, ec) ? path : std::string();
    auto found = engine::Resources::Resolve(path, extensions);
    return found ? found->string() : std::string();
}

}  // namespace cardmath::sdl
