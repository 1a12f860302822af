#pragma once

#include <optional>
#include <string>

namespace engine {

// What a PNG file's header says: a sprite's size without decoding its pixels.
struct ImageFileInfo {
    int width = 0;
    int height = 0;
    int colourType = 0;  // PNG colour type: 6 = RGBA, 2 = RGB, 0 = grey

    // Reads the signature and IHDR chunk; none when the file is no PNG or is cut short.
    static std::optional<ImageFileInfo> Read(const std::string& file);
};

}  // namespace engine
