#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cardmath {

using Bytes = std::vector<std::uint8_t>;

// Text and byte conversions of the framework (the TCP frames use the big-endian integers).
class ZebStringHelper {
public:
    // "500 B", "1 K", "5120 G": whole units of 1024, remainders dropped.
    static std::string HumanReadableFileSize(std::int64_t length);
    static std::string BytesToString(const Bytes& bytes, std::size_t index, std::size_t count);
    static Bytes StringToBytes(std::string_view str);
    static Bytes IntToBytes(std::int32_t i);
    // The first 4 bytes, big-endian; 0 when fewer are given.
    static std::int32_t BytesToInt(const Bytes& data);
    static Bytes ConcatByteArray(const std::vector<Bytes>& byteArrList);
    // One or more ASCII letters or digits, nothing else.
    static bool IsLegalPassword(std::string_view pwd);
    // Display length: characters above code 254 count 2, others 1 (counted per code point).
    static int GetTextLength(std::string_view str);
    static std::string FormatColor(std::string_view s, std::string_view colorFormat);
    // Whole seconds as a countdown in one of the known patterns, else "error".
    static std::string FormatCountdown(std::int64_t toConvert, std::string_view format);
    // A keyed 16-character checksum; empty when the input or the password is empty.
    static std::string ComputeChecksum(std::string_view utf8String, std::string_view password);
};

}  // namespace cardmath
