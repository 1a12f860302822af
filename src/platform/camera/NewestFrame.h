#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace cardmath {

// The newest frame of a capture that grabs on a thread of its own: that thread puts frames,
// the frame loop copies them. Any thread.
class NewestFrame {
public:
    // Takes rgba (width × height × 4 bytes) and counts it; rgba gets the old buffer back, so
    // a grabbing loop reuses it.
    void Put(std::vector<std::uint8_t>& rgba, int width, int height) {
        std::lock_guard lock(m_mutex);
        m_rgba.swap(rgba);
        m_width = width;
        m_height = height;
        ++m_count;
    }
    // A stopped camera has no frame and no size; the count stays.
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_rgba.clear();
        m_width = 0;
        m_height = 0;
    }
    // False when there is no frame.
    bool CopyTo(std::vector<std::uint8_t>& rgba) const {
        std::lock_guard lock(m_mutex);
        if (m_rgba.empty())
            return false;
        rgba = m_rgba;
        return true;
    }
    int width() const {
        std::lock_guard lock(m_mutex);
        return m_width;
    }
    int height() const {
        std::lock_guard lock(m_mutex);
        return m_height;
    }
    std::uint64_t count() const {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::uint8_t> m_rgba;
    int m_width = 0;
    int m_height = 0;
    std::uint64_t m_count = 0;
};

}  // namespace cardmath
