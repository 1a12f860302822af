#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Writes small but valid asset files for the resource and audio tests.
namespace assetfiles {

inline void Put32(std::string& s, std::uint32_t v, bool bigEndian = false) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>(bigEndian ? (v >> (24 - 8 * i)) & 0xff : (v >> (8 * i)) & 0xff);
}

inline void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A PNG signature and IHDR chunk (all the engine reads).
inline void Png(const std::filesystem::path& file, int w, int h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    Put32(s, 13, true);
    s += "IHDR";
    Put32(s, static_cast<std::uint32_t>(w), true);
    Put32(s, static_cast<std::uint32_t>(h), true);
    s += std::string("\x08\x06\x00\x00\x00", 5);
    Write(file, s);
}

// 16-bit PCM WAV of the given length, with an extra chunk before the data.
inline void Wav(const std::filesystem::path& file, double seconds, int rate = 22050,
                int channels = 1) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * 2 * static_cast<std::uint32_t>(channels);
    std::string s = "RIFF";
    Put32(s, 36 + 12 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    s += std::string("\x01\x00", 2);
    s += static_cast<char>(channels), s += '\0';
    Put32(s, static_cast<std::uint32_t>(rate));
    Put32(s, static_cast<std::uint32_t>(rate * channels * 2));
    s += static_cast<char>(channels * 2), s += '\0';
    s += std::string("\x10\x00", 2);
    s += "LIST";
    Put32(s, 4);
    s += "INFO";
    s += "data";
    Put32(s, dataBytes);
    s += std::string(dataBytes, '\0');
    Write(file, s);
}

// An Ogg Vorbis skeleton: the identification header page and a last page with the granule.
inline void Ogg(const std::filesystem::path& file, std::uint64_t samples, int rate) {
    auto page = [](std::uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p += '\0', p += '\0';
        for (int i = 0; i < 8; ++i)
            p += static_cast<char>((granule >> (8 * i)) & 0xff);
        p += std::string(12, '\0');  // serial, sequence, checksum
        p += '\x01';
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    std::string id("\x01vorbis", 7);
    Put32(id, 0);
    id += '\x02';
    Put32(id, static_cast<std::uint32_t>(rate));
    id += std::string(13, '\0');
    Write(file, page(0, id) + page(samples / 2, std::string(20, 'x')) +
                    page(samples, std::string(20, 'y')));
}

}  // namespace assetfiles
