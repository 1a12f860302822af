/*
 * Makes a UUID by hashing the namespace's 16 bytes followed by the name, then stamping version and
 * variant bits into the digest. HexToBytes decodes both the namespace id and the hex digest.
 */
#include "ZebGuidHelper.h"

#include <stdexcept>

#include "common/Digest.h"
#include "common/Hex.h"

namespace cardmath {

namespace {
std::string HexToBytes(std::string_view hex) {
    std::string bytes;
    // Holds the first digit of a pair, or -1 when none is waiting: "6b" gives 6 * 16 + 11 = 107.
    int high = -1;
    for (char c : hex) {
        if (c == '-')
            continue;
        int v = HexDigitValue(c);
        if (v < 0)
            throw std::invalid_argument("namespaceId");
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    if (high >= 0 || bytes.size() != 16)
        throw std::invalid_argument("namespaceId");
    return bytes;
}
}  // namespace

std::string ZebGuidHelper::Create(std::string_view namespaceId, std::string_view name,
                                  int version) {
    if (version != 3 && version != 5)
        throw std::out_of_range("version must be either 3 or 5.");
    std::string input = HexToBytes(namespaceId) + std::string(name);
    // SHA-1 gives 40 hex digits, so the cut to 32 is needed to pass the 16-byte check; MD5 has
    // exactly 32.
    std::string hash = HexToBytes((version == 3 ? Md5Hex(input) : Sha1Hex(input)).substr(0, 32));
    // The high half of byte 6 becomes the version: 0xA7 turns into 0x57 for version 5.
    hash[6] = static_cast<char>((static_cast<unsigned char>(hash[6]) & 0x0F) | (version << 4));
    // The top two bits of byte 8 become binary 10, the variant: 0xFF turns into 0xBF.
    hash[8] = static_cast<char>((static_cast<unsigned char>(hash[8]) & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (char c : hash) {
        auto b = static_cast<unsigned char>(c);
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 15]);
    }
    return text;
}

}  // namespace cardmath
