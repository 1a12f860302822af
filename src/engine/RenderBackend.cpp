/*
 * Estimates text size without a font, classing UTF-8 characters by their byte length.
 */
#include "RenderBackend.h"

#include <algorithm>

namespace engine {

Vec2 RenderBackend::MeasureText(std::string_view text, std::string_view, int fontSize) const {
    float widest = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            ++i;
            continue;
        }
        // The lead byte gives the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE4 >> 4 is 14, so 3.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // Three-byte and longer sequences are CJK and other wide characters.
        line += (n >= 3 ? 1.0f : 0.55f) * static_cast<float>(fontSize);
        i += n;
    }
    // The last line has no '\n' to close it, so it is compared here.
    widest = std::max(widest, line);
    return {widest, 1.2f * static_cast<float>(fontSize) * static_cast<float>(lines)};
}

}  // namespace engine
