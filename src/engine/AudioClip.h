#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A sound from the resources: where it lives and what its header says. The audio backend
// loads the samples itself the first time the clip plays.
class AudioClip {
public:
    AudioClip(std::string name, std::string file, double length, int frequency, int channels)
        : m_name(std::move(name)),
          m_file(std::move(file)),
          m_length(length),
          m_frequency(frequency),
          m_channels(channels) {}

    const std::string& name() const { return m_name; }
    const std::string& file() const { return m_file; }
    // Seconds.
    float length() const { return static_cast<float>(m_length); }
    double lengthAsDouble() const { return m_length; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    // The backend's own handle for the loaded samples (0 until it loads them).
    std::uint64_t backendHandle() const { return m_backendHandle; }
    void set_backendHandle(std::uint64_t handle) const { m_backendHandle = handle; }

private:
    std::string m_name;
    std::string m_file;
    double m_length;
    int m_frequency;
    int m_channels;
    mutable std::uint64_t m_backendHandle = 0;
};

}  // namespace engine
