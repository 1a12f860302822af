#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace cardmath::assets {

// The size of a PNG picture, from its signature and IHDR chunk.
struct PngInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t colourType = 0;  // 6 = RGBA

    static std::optional<PngInfo> Read(const std::filesystem::path& path);
};

}  // namespace cardmath::assets
