/*
 * Offers stateless conversions between text, bytes and numbers, plus small formatting and checking
 * routines for display and input. Integers travel as four big-endian bytes, so IntToBytes and
 * BytesToInt undo each other. Bad input yields a neutral result, such as an empty string, 0, false
 * or "error", rather than an exception, so callers must recognise those values.
 */
#include "ZebStringHelper.h"

#include <array>
#include <cstdio>

#include "engine/Utf8.h"

namespace cardmath {

std::string ZebStringHelper::HumanReadableFileSize(std::int64_t length) {
    static constexpr std::array<const char*, 4> kUnits{"B", "K", "M", "G"};
    std::size_t unit = 0;
    // Integer division drops the remainder, so 1536 gives "1 K". The unit stops at G, and larger
    // sizes just grow the number: 2 to the 41st bytes gives "2048 G".
    while (length >= 1024 && unit + 1 < kUnits.size()) {
        length /= 1024;
        ++unit;
    }
    return std::to_string(length) + " " + kUnits[unit];
}

std::string ZebStringHelper::BytesToString(const Bytes& bytes, std::size_t index,
                                           std::size_t count) {
    if (index >= bytes.size())
        return {};
    // The check above guarantees index < size, so the subtraction cannot wrap; a count that is too
    // large is cut to what remains.
    count = std::min(count, bytes.size() - index);
    return std::string(reinterpret_cast<const char*>(bytes.data()) + index, count);
}

Bytes ZebStringHelper::StringToBytes(std::string_view str) {
    return Bytes(str.begin(), str.end());
}

Bytes ZebStringHelper::IntToBytes(std::int32_t i) {
    // Going through unsigned gives plain bit patterns for negatives: -1 becomes FF FF FF FF, and
    // 258 becomes 00 00 01 02.
    auto u = static_cast<std::uint32_t>(i);
    return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)};
}

std::int32_t ZebStringHelper::BytesToInt(const Bytes& data) {
    // Short input gives 0, which cannot be told apart from an encoded zero; bytes after the fourth
    // are ignored.
    if (data.size() < 4)
        return 0;
    std::uint32_t u = (std::uint32_t{data[0]} << 24) | (std::uint32_t{data[1]} << 16) |
                      (std::uint32_t{data[2]} << 8) | std::uint32_t{data[3]};
    return static_cast<std::int32_t>(u);
}

Bytes ZebStringHelper::ConcatByteArray(const std::vector<Bytes>& byteArrList) {
    Bytes all;
    for (const Bytes& part : byteArrList)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

bool ZebStringHelper::IsLegalPassword(std::string_view pwd) {
    if (pwd.empty())
        return false;
    // Tests single bytes, so any non-ASCII character fails, as do spaces and punctuation.
    for (char c : pwd) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok)
            return false;
    }
    return true;
}

int ZebStringHelper::GetTextLength(std::string_view str) {
    int length = 0;
    // Counts display width rather than characters: codes above 254 take two units, so "a" followed
    // by U+4E2D gives 3.
    for (const engine::Utf8Char& c : engine::Utf8::Split(str))
        length += c.code > 254 ? 2 : 1;
    return length;
}

std::string ZebStringHelper::FormatColor(std::string_view s, std::string_view colorFormat) {
    std::string text;
    // The extra 5 covers the brackets around the color and the closing "[-]".
    text.reserve(colorFormat.size() + s.size() + 5);
    text.append("[").append(colorFormat).append("]").append(s).append("[-]");
    return text;
}

namespace {
// One field of a countdown pattern: "0", "00", "#0", "#00", "000".
std::string Field(std::int64_t value, std::string_view pattern) {
    // The digit count is a minimum width: 5 with "00" gives "05", but 125 stays "125". The "#"
    // forms pad just like their plain counterparts.
    int digits = pattern == "00" || pattern == "#00" ? 2 : pattern == "000" ? 3 : 1;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", digits, static_cast<long long>(value));
    return buffer;
}
}  // namespace

std::string ZebStringHelper::FormatCountdown(std::int64_t toConvert, std::string_view format) {
    std::int64_t minutes = toConvert / 60;
    std::int64_t seconds = toConvert % 60;
    const std::int64_t fraction = 0;  // whole seconds have no fraction
    struct Pattern {
        std::string_view format, first, second, third;  // third empty: two fields
        bool minutesFirst;
    };
    // Formats are matched as whole strings, not parsed, so a new layout needs its own row here and
    // a matching array size.
    static constexpr std::array<Pattern, 13> kPatterns{{
        {"00.0", "00", "0", "", false},
        {"#0.0", "#0", "0", "", false},
        {"00.00", "00", "00", "", false},
        {"00.000", "00", "000", "", false},
        {"#00.000", "#00", "000", "", false},
        {"#0:00", "#0", "00", "", true},
        {"#00:00", "#00", "00", "", true},
        {"0:00.0", "0", "00", "0", true},
        {"#0:00.0", "#0", "00", "0", true},
        {"0:00.00", "0", "00", "00", true},
        {"#0:00.00", "#0", "00", "00", true},
        {"0:00.000", "0", "00", "000", true},
        {"#0:00.000", "#0", "00", "000", true},
    }};
    for (const Pattern& p : kPatterns) {
        if (p.format != format)
            continue;
        if (!p.minutesFirst)
            return Field(seconds, p.first).append(":").append(Field(fraction, p.second));
        // For example, 75 with "#0:00.0" splits into 1 minute and 15 seconds and gives "1:15.0".
        std::string text = Field(minutes, p.first);
        text.append(":").append(Field(seconds, p.second));
        if (!p.third.empty())
            text.append(".").append(Field(fraction, p.third));
        return text;
    }
    return "error";
}

// Mixes text and password into 16 values of 7 bits each. The result is raw bytes that may include
// zeros or control characters, so handle it by size, not as a C string.
std::string ZebStringHelper::ComputeChecksum(std::string_view utf8String,
                                             std::string_view password) {
    if (utf8String.empty() || password.empty())
        return {};
    const auto* d = reinterpret_cast<const std::uint8_t*>(utf8String.data());
    const auto* p = reinterpret_cast<const std::uint8_t*>(password.data());
    std::size_t n = utf8String.size();
    std::size_t plen = password.size();
    std::string out(16, '\0');
    unsigned sum = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        // The previous index's data byte, reduced modulo n, picks the next position, so reads stay
        // inside the text. Both indexes wrap, which lets inputs shorter than 16 bytes fill the
        // whole output.
        std::size_t position = i == 0 ? 0 : d[(i - 1) % n] % n;
        // The sum carries over between rounds. For "ab" with password "k", round 0 gives 97 + 107
        // = 204 and stores 76; round 1 reads position 97 % 2 = 1, reaches 409 and stores 25.
        sum += d[position] + p[i % plen];
        out[i] = static_cast<char>(sum % 128);
    }
    return out;
}

}  // namespace cardmath
