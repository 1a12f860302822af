#pragma once

#include <string>

namespace engine {

// A picture from the resources: its resource path, the file it came from, its pixel size
// (read from the file header; the platform loads the pixels) and the texture id the drawer
// caches it under.
struct Sprite {
    std::string path;
    std::string file;
    int width = 0;
    int height = 0;
    int textureId = 0;
    float pixelsPerUnit = 100;
};

}  // namespace engine
