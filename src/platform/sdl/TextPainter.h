#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "SdlPtr.h"
#include "TextLayout.h"

namespace cardmath::sdl {

class FontLibrary;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    std::string font;  // empty: the default (Korean) face
    int size = 32;     // pixels
    TagColor color{0, 0, 0, 255};
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;      // break lines at the box width
    bool richText = true;  // honour <color=…> tags
    float lineSpacing = 1.0f;
};

struct TextBox {
    float x = 0, y = 0, w = 0, h = 0;
};

// Measures and draws texts. Each run is rasterised once in white and tinted when drawn;
// rasterised runs not drawn for a while are released.
class TextPainter {
public:
    TextPainter(SDL_Renderer* renderer, FontLibrary& fonts);
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    struct Size {
        int w = 0, h = 0;
    };
    // The size the text takes; maxWidth <= 0 means no wrapping.
    Size Measure(const std::string& text, const TextStyle& style, int maxWidth);
    // Draws the text inside the box, aligned; alpha multiplies the text colour's alpha.
    void Draw(const std::string& text, const TextBox& box, const TextStyle& style,
              float alpha = 1.0f);
    // Call once a frame: frees runs unused for a few seconds of frames.
    void EndFrame();
    size_t cachedRuns() const { return m_runs.size(); }

private:
    struct Run {
        SdlPtr<SDL_Texture> texture;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    struct Layout {
        std::vector<TextLine> lines;
        uint64_t lastUsed = 0;
    };
    // Laid-out lines, cached: a text is usually drawn unchanged frame after frame.
    const std::vector<TextLine>& Lines(const std::string& text, const TextStyle& style,
                                       int maxWidth);
    Run* Rasterise(const std::string& font, int size, const std::string& text);
    // Stretches of the text in one face each: the style's font, and the default face for the
    // characters it lacks (a Korean-only face showing a Chinese label).
    struct Piece {
        TTF_Font* font = nullptr;
        std::string text;
    };
    std::vector<Piece> Pieces(const std::string& font, int size, const std::string& text);
    int Width(const std::string& font, int size, const std::string& text);

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    std::unordered_map<std::string, Run> m_runs;
    std::unordered_map<std::string, Layout> m_layouts;
    uint64_t m_frame = 0;
};

}  // namespace cardmath::sdl
