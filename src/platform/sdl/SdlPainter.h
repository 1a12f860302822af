#pragma once

#include <string>

#include "RadialFill.h"
#include "TextPainter.h"
#include "TextureStore.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace cardmath::sdl {

// An RGBA colour with components in [0, 1] (the engine's convention).
struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
};

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// A world sprite placed in window pixels: centre, unsigned size, rotation clockwise in
// degrees, and mirroring from negative scales.
struct SpritePlacement {
    float cx = 0, cy = 0;
    float w = 0, h = 0;
    float degrees = 0;
    bool mirrorX = false, mirrorY = false;
};

// The drawing primitives of the render backend, in window pixels (origin top-left).
class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, TextureStore& textures, TextPainter& text);

    void Clear(Tint color);
    void DrawSprite(SDL_Texture* texture, const SpritePlacement& placement, Tint tint);
    // A picture (or a plain colour when texture is null) stretched over the rect.
    void DrawImage(SDL_Texture* texture, const PixelRect& rect, Tint tint);
    // The left (or right) `amount` of the picture, uncovered horizontally.
    void DrawHorizontalFill(SDL_Texture* texture, const PixelRect& rect, Tint tint, float amount,
                            bool fromLeft);
    // A pie of the picture, `amount` of a full turn.
    void DrawRadialFill(SDL_Texture* texture, const PixelRect& rect, Tint tint, float amount,
                        FillOrigin origin, FillDirection direction);
    void DrawOutline(const PixelRect& rect, Tint color, float thickness);
    void DrawText(const std::string& text, const PixelRect& rect, const TextStyle& style,
                  float alpha);

    TextureStore& textures() { return m_textures; }
    TextPainter& text() { return m_text; }

private:
    void Apply(SDL_Texture* texture, Tint tint);

    SDL_Renderer* m_renderer;
    TextureStore& m_textures;
    TextPainter& m_text;
};

}  // namespace cardmath::sdl
