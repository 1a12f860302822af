/*
 * Walks the chunks of a RIFF/WAVE file up to the sample data and returns the format with the data
 * size that the chunk header states. Seconds() turns those fields into a length, so the samples
 * themselves are never read.
 */
#include "WavInfo.h"

#include <array>
#include <fstream>

namespace cardmath::assets {

namespace {
uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}
}  // namespace

// Counts whole frames: 16-bit stereo takes 4 bytes a frame, so 176,403 bytes at 44,100 Hz are
// 44,100 frames, or 1 second. A frame size or rate of zero gives 0 instead of a division by zero.
double WavInfo::Seconds() const {
    const uint32_t frame = channels * (bitsPerSample / 8u);
    return frame == 0 || sampleRate == 0 ? 0.0 : double(dataBytes / frame) / sampleRate;
}

std::optional<WavInfo> WavInfo::Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return std::nullopt;
    }
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    std::array<unsigned char, 8> head{};
    while (in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        const std::string id(head.begin(), head.begin() + 4);
        const uint32_t size = U32(head.data() + 4);
        if (id == "fmt ") {
            std::array<unsigned char, 40> fmt{};
            if (size < 16 || size > fmt.size() ||
                !in.read(reinterpret_cast<char*>(fmt.data()), size)) {
                error = "bad fmt chunk";
                return std::nullopt;
            }
            info.format = U16(fmt.data());
            info.channels = U16(fmt.data() + 2);
            info.sampleRate = U32(fmt.data() + 4);
            info.bitsPerSample = U16(fmt.data() + 14);
            // The sub-format tag fills bytes 24 and 25, so the chunk must hold at least 26 bytes.
            if (info.format == 0xFFFE && size >= 26)
                info.format = U16(fmt.data() + 24);  // sub-format GUID starts with the tag
            haveFormat = true;
            // Chunks start on even offsets; without skipping the pad byte, the next chunk id would
            // be read one byte early.
            if (size & 1u)
                in.seekg(1, std::ios::cur);
        } else if (id == "data") {
            if (!haveFormat) {
                error = "data before fmt";
                return std::nullopt;
            }
            info.dataBytes = size;
            return info;
        } else {
            in.seekg(size + (size & 1u), std::ios::cur);
        }
    }
    error = "no data chunk";
    return std::nullopt;
}

}  // namespace cardmath::assets
