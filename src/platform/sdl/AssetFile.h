#pragma once

#include <initializer_list>
#include <string>

namespace cardmath::sdl {

// The file behind a picture or sound: the engine hands over absolute files (a sprite's or a
// clip's), tests and tools name resources by path without extension.
class AssetFile {
public:
    // An absolute `path` naming a file, or the resource found for it in the engine's
    // resource roots; empty when there is none.
    static std::string Find(const std::string& path, std::initializer_list<const char*> extensions);
};

}  // namespace cardmath::sdl
