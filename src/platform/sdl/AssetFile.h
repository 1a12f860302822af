#pragma once

#include <initializer_list>
#include <string>

namespace cardmath::sdl {

// Finds the file of an asset named by path without extension ("Images/Things/w001") in
// the engine's resource roots, in order.
class AssetFile {
public:
    // An existing file: an absolute `path` naming one, else root/path or root/path + the
    // first extension that exists, over the roots. Empty when nothing matches.
    static std::string Find(const std::string& path, std::initializer_list<const char*> extensions);
    // The roots, for log lines.
    static std::string Roots();
};

}  // namespace cardmath::sdl
