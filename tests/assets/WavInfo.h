#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace cardmath::assets {

// The format and length of a RIFF/WAVE file, read from its header chunks.
struct WavInfo {
    uint16_t format = 0;  // 1 = integer PCM (also when given as WAVE_FORMAT_EXTENSIBLE)
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
    uint32_t dataBytes = 0;

    double Seconds() const;

    // Reads the header; nullopt with `error` set when the file is no readable WAV.
    static std::optional<WavInfo> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace cardmath::assets
