#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A pixel buffer made by code (the camera picture): RGBA, 4 bytes a pixel, rows top first.
// version goes up with every change so the drawer knows when to upload it again.
class Texture2D {
public:
    Texture2D(int width, int height)
        : m_width(width),
          m_height(height),
          m_pixels(static_cast<std::size_t>(width > 0 ? width : 0) *
                   static_cast<std::size_t>(height > 0 ? height : 0) * 4) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    std::uint64_t version() const { return m_version; }
    // Replaces the pixels (size must match) and bumps the version; false on a size mismatch.
    bool SetPixels(const std::vector<std::uint8_t>& rgba) {
        if (rgba.size() != m_pixels.size())
            return false;
        m_pixels = rgba;
        ++m_version;
        return true;
    }
    // Direct access for in-place writes; call Apply after.
    std::vector<std::uint8_t>& mutablePixels() { return m_pixels; }
    void Apply() { ++m_version; }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_version = 1;
};

}  // namespace engine
