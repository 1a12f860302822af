/*
 * Reads the first 26 bytes of a file and takes the size and colour type from fixed offsets.
 */
#include "ImageFileInfo.h"

#include <cstring>
#include <fstream>

namespace engine {

std::optional<ImageFileInfo> ImageFileInfo::Read(const std::string& file) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char h[26];  // signature, IHDR length and type, width, height, depth, colour type
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h))
        return std::nullopt;
    if (std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // PNG stores numbers high byte first: bytes 0, 0, 1, 44 give 256 + 44 = 300.
    auto be32 = [&](int at) {
        return static_cast<int>((h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]);
    };
    ImageFileInfo info{be32(16), be32(20), h[25]};
    // A size with its top bit set comes out negative and is refused along with zero.
    if (info.width <= 0 || info.height <= 0)
        return std::nullopt;
    return info;
}

}  // namespace engine
