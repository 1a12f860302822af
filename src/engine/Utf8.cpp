/*
 * Cuts UTF-8 text into code points, each with a view into the caller's bytes, so the text must
 * outlive the result.
 */
#include "Utf8.h"

namespace engine {

std::vector<Utf8Char> Utf8::Split(std::string_view s) {
    std::vector<Utf8Char> chars;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 1;
        // A sequence cut short by the end of the text is taken byte by byte.
        if (i + len > s.size())
            len = 1;
        // The mask keeps the lead byte's payload: for C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
        // gives 0xE9.
        char32_t code = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k)
            code = (code << 6) | (s[i + k] & 0x3F);
        chars.push_back({code, s.substr(i, len)});
        i += len;
    }
    return chars;
}

}  // namespace engine
