/*
 * Works out a sound's length, rate and channel count from its container bytes without decoding
 * samples. Read looks at the first four bytes and picks the parser: WAV chunks are walked on the
 * open stream, while an Ogg file is read whole into memory because its length stands in the last
 * page. Each parser gives none when a part it needs is missing or does not match.
 */
#include "AudioFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::optional<AudioFileInfo> ReadWav(std::ifstream& in) {
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12))
        return std::nullopt;
    if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int channels = 0, rate = 0, bits = 0, blockAlign = 0, format = 0;
    // Other chunks may stand before or between the two that matter, so unknown ones are skipped,
    // up to 64 chunks in total.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8))
            return std::nullopt;
        const std::uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16)
                return std::nullopt;
            std::vector<unsigned char> fmt(size);
            if (!in.read(reinterpret_cast<char*>(fmt.data()), size))
                return std::nullopt;
            format = Le16(&fmt[0]);
            if (format == 0xFFFE && size >= 26)
                format = Le16(&fmt[24]);  // the sub-format GUID starts with the tag
            channels = Le16(&fmt[2]);
            rate = static_cast<int>(Le32(&fmt[4]));
            blockAlign = Le16(&fmt[12]);
            bits = Le16(&fmt[14]);
            // RIFF chunks are padded to an even length, and the pad byte is not counted in size.
            if (size % 2)
                in.ignore(1);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (channels <= 0 || rate <= 0 || bits <= 0)
                return std::nullopt;
            const int frameBytes = blockAlign > 0 ? blockAlign : channels * bits / 8;
            if (frameBytes <= 0)
                return std::nullopt;
            AudioFileInfo info;
            info.frequency = rate;
            info.channels = channels;
            info.bitsPerSample = bits;
            info.format = format;
            // Whole frames divided by the rate: 176400 data bytes at 4 bytes a frame are 44100
            // frames, which at 44100 Hz last 1 second.
            info.length = static_cast<double>(size / static_cast<std::uint32_t>(frameBytes)) / rate;
            return info;
        } else {
            in.ignore(size + (size % 2));
        }
    }
    return std::nullopt;
}

// Ogg Vorbis: the rate is in the identification header of the first page, the length is the
// granule position (samples) of the last page.
std::optional<AudioFileInfo> ReadOgg(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (data.size() < 58 || std::memcmp(data.data(), "OggS", 4) != 0)
        return std::nullopt;
    const std::size_t segments = data[26];
    // A page header is 27 bytes plus one byte per segment, and the first packet follows. In that
    // packet the channel count is at byte 11 and the rate at bytes 12 to 15, hence the 16 bytes
    // required.
    const std::size_t packet = 27 + segments;
    if (packet + 16 > data.size() || std::memcmp(&data[packet], "\x01vorbis", 7) != 0)
        return std::nullopt;
    AudioFileInfo info;
    info.channels = data[packet + 11];
    info.frequency = static_cast<int>(Le32(&data[packet + 12]));
    if (info.frequency <= 0)
        return std::nullopt;
    // Searches backwards, so the first match is the last page. Starting 14 bytes before the end
    // keeps the granule, bytes 6 to 13 of the page, inside the data.
    for (std::size_t i = data.size() - 14; i > 0; --i) {
        if (std::memcmp(&data[i], "OggS", 4) != 0)
            continue;
        std::uint64_t granule = 0;
        for (int b = 7; b >= 0; --b)
            granule = (granule << 8) | data[i + 6 + static_cast<std::size_t>(b)];
        info.length = static_cast<double>(granule) / info.frequency;
        return info;
    }
    return std::nullopt;
}
}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    char magic[4] = {};
    in.read(magic, 4);
    // ReadWav needs the stream at the start, since it checks the whole 12-byte header itself.
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0)
        return ReadWav(in);
    if (std::memcmp(magic, "OggS", 4) == 0)
        return ReadOgg(file);
    return std::nullopt;
}

}  // namespace engine
