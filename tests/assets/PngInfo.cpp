/*
 * Reads a picture's size and colour type from the first 33 bytes of a PNG, without decoding its
 * pixels.
 */
#include "PngInfo.h"

#include <array>
#include <cstring>
#include <fstream>

namespace cardmath::assets {

std::optional<PngInfo> PngInfo::Read(const std::filesystem::path& path) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 33> head{};  // signature, IHDR length and type, 13 data bytes
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return std::nullopt;
    if (std::memcmp(head.data(), kSignature, 8) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // PNG numbers put the high byte first: bytes 0, 0, 1, 0 at offset 16 give a width of 256.
    auto be32 = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 |
               uint32_t(head[at + 2]) << 8 | uint32_t(head[at + 3]);
    };
    return PngInfo{be32(16), be32(20), head[25]};
}

}  // namespace cardmath::assets
