#pragma once

#include <initializer_list>
#include <string>

namespace cardmath::sdl {

// Finds the file of an asset named by path without extension ("Images/Things/w001").
class AssetFile {
public:
    // An existing file: `path` itself if it names one, else root/path + the first
    // extension that exists. Empty when nothing matches.
    static std::string Find(const std::string& root, const std::string& path,
                            std::initializer_list<const char*> extensions);
};

}  // namespace cardmath::sdl
