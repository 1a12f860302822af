#pragma once

#include <string>
#include <utility>
#include <vector>

#include "RadialFill.h"
#include "SdlPtr.h"
#include "TextPainter.h"
#include "TextureStore.h"

namespace cardmath::sdl {

// An RGBA colour with components in [0, 1] (the engine's convention).
struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
};

enum class FillEdge { Left, Right, Bottom, Top };

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// A picture placed in window pixels: its rectangle before turning, the point it turns
// about, the turn clockwise in degrees, and mirroring.
struct SpritePlacement {
    PixelRect rect;
    float pivotX = 0, pivotY = 0;
    float degrees = 0;
    bool mirrorX = false, mirrorY = false;
};

// The drawing primitives of the render backend, in window pixels (origin top-left).
class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, TextureStore& textures, TextPainter& text);
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void Clear(Tint color);
    // Limits what is drawn next to the rect (null: the whole target); false when the rect is
    // empty, so nothing would show.
    bool SetClip(const PixelRect* rect);
    // A picture (or a plain colour when texture is null), turned and mirrored.
    void DrawSprite(SDL_Texture* texture, const SpritePlacement& placement, Tint tint);
    // A picture (or a plain colour when texture is null) stretched over the rect; `source`
    // picks a part of the picture in 0..1 coordinates from its top-left.
    void DrawImage(SDL_Texture* texture, const PixelRect& rect, Tint tint,
                   const PixelRect* source = nullptr);
    // The part `amount` of the picture next to one edge (a horizontal or vertical fill).
    void DrawLinearFill(SDL_Texture* texture, const PixelRect& rect, Tint tint, float amount,
                        FillEdge from);
    // A pie of the picture, `amount` of a full turn.
    void DrawRadialFill(SDL_Texture* texture, const PixelRect& rect, Tint tint, float amount,
                        FillOrigin origin, FillDirection direction);
    void DrawOutline(const PixelRect& rect, Tint color, float thickness);
    // A polygon filled as a fan from `centre` (right for shapes star-shaped about it).
    void DrawPolygon(const std::vector<std::pair<float, float>>& corners,
                     std::pair<float, float> centre, Tint color);
    void DrawText(const std::string& text, const PixelRect& rect, const TextStyle& style,
                  float alpha);

    TextureStore& textures() { return m_textures; }
    TextPainter& text() { return m_text; }

private:
    void Apply(SDL_Texture* texture, Tint tint);

    SDL_Renderer* m_renderer;
    // A white pixel, stretched for plain colour rectangles that turn.
    SdlPtr<SDL_Texture> m_white;
    TextureStore& m_textures;
    TextPainter& m_text;
};

}  // namespace cardmath::sdl
