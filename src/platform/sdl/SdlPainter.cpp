/*
 * Draws pictures, fills, outlines and polygons through the SDL renderer and passes text on to the
 * text painter. Colours come in as floats and become bytes just before an SDL call. Colour and
 * alpha settings stay on a texture after a draw, so each method that draws one sets them anew. The
 * clip set by SetClip likewise holds until the next call that changes it.
 */
#include "SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cardmath::sdl {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Tint t) {
    return {Byte(t.r), Byte(t.g), Byte(t.b), Byte(t.a)};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, TextureStore& textures, TextPainter& text)
    : m_renderer(renderer), m_textures(textures), m_text(text) {
    m_white.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    const Uint8 white[4] = {255, 255, 255, 255};
    // If creation fails, m_white stays null and DrawSprite skips its plain-colour rectangles.
    if (m_white) {
        SDL_UpdateTexture(m_white.get(), nullptr, white, 4);
        SDL_SetTextureBlendMode(m_white.get(), SDL_BLENDMODE_BLEND);
    }
}

void SdlPainter::Apply(SDL_Texture* texture, Tint tint) {
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    // Blending is switched off when neither picture nor tint can be see-through, as the result is
    // the same with less work.
    SDL_SetTextureBlendMode(texture, !SDL_ISPIXELFORMAT_ALPHA(format) && c.a == 255
                                         ? SDL_BLENDMODE_NONE
                                         : SDL_BLENDMODE_BLEND);
}

void SdlPainter::Clear(Tint color) {
    SDL_Color c = ToSdl(color);
    // The colour's own alpha is dropped: the target is cleared opaque.
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(m_renderer);
}

bool SdlPainter::SetClip(const PixelRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return true;
    }
    // Edges rounded to the nearest pixel, so neighbouring masks share their border.
    const int x0 = static_cast<int>(std::lround(rect->x));
    const int y0 = static_cast<int>(std::lround(rect->y));
    // The far edge is rounded as a sum, not as a start plus a rounded width: x 10.4 with w 10.2
    // ends at 20.6, so 21, just where a neighbour starting at 20.6 begins.
    const int x1 = static_cast<int>(std::lround(rect->x + rect->w));
    const int y1 = static_cast<int>(std::lround(rect->y + rect->h));
    // Nothing is set on this path, so the earlier clip stays in force and the caller must skip the
    // drawing.
    if (x1 <= x0 || y1 <= y0)
        return false;
    const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m_renderer, &clip);
    return true;
}

void SdlPainter::DrawSprite(SDL_Texture* texture, const SpritePlacement& p, Tint tint) {
    const PixelRect& r = p.rect;
    if (r.w <= 0 || r.h <= 0 || tint.a <= 0)
        return;
    if (!texture)
        texture = m_white.get();
    if (!texture)
        return;
    Apply(texture, tint);
    SDL_FRect dst{r.x, r.y, r.w, r.h};
    // SDL wants the pivot relative to the rectangle: with the rect at 100 and pivotX 150 it is 50.
    SDL_FPoint pivot{p.pivotX - r.x, p.pivotY - r.y};
    int flip = (p.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (p.mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(m_renderer, texture, nullptr, &dst, p.degrees, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlPainter::DrawImage(SDL_Texture* texture, const PixelRect& r, Tint tint,
                           const PixelRect* source) {
    if (r.w <= 0 || r.h <= 0 || tint.a <= 0)
        return;
    SDL_FRect dst{r.x, r.y, r.w, r.h};
    if (!texture) {
        SDL_Color c = ToSdl(tint);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &dst);
        return;
    }
    Apply(texture, tint);
    if (!source) {
        SDL_RenderCopyF(m_renderer, texture, nullptr, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // The fractions become whole texels, with a size of at least one: a quarter of a 2-texel
    // picture is 0.5, cut to 0, then raised to 1.
    SDL_Rect src{static_cast<int>(source->x * tw), static_cast<int>(source->y * th),
                 std::max(1, static_cast<int>(source->w * tw)),
                 std::max(1, static_cast<int>(source->h * th))};
    SDL_RenderCopyF(m_renderer, texture, &src, &dst);
}

void SdlPainter::DrawLinearFill(SDL_Texture* texture, const PixelRect& r, Tint tint, float amount,
                                FillEdge from) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || r.w <= 0 || r.h <= 0)
        return;
    // The kept part, in 0..1 of the rect from its top-left.
    PixelRect part{0, 0, 1, 1};
    switch (from) {
        case FillEdge::Left:
            part.w = amount;
            break;
        case FillEdge::Right:
            part.x = 1 - amount, part.w = amount;
            break;
        case FillEdge::Top:
            part.h = amount;
            break;
        case FillEdge::Bottom:
            part.y = 1 - amount, part.h = amount;
            break;
    }
    // The same fractions cut rectangle and picture, so the picture is revealed and not squeezed:
    // 0.25 from the right of a 200-pixel rect draws 50 pixels from x + 150, using the picture's
    // last quarter.
    const PixelRect dst{r.x + part.x * r.w, r.y + part.y * r.h, part.w * r.w, part.h * r.h};
    DrawImage(texture, dst, tint, texture ? &part : nullptr);
}

void SdlPainter::DrawRadialFill(SDL_Texture* texture, const PixelRect& r, Tint tint, float amount,
                                FillOrigin origin, FillDirection direction) {
    auto fill = RadialFill::Build(r.x, r.y, r.w, r.h, amount, origin, direction);
    if (fill.empty())
        return;
    SDL_Color c = ToSdl(tint);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(fill.size());
    for (const auto& v : fill)
        vertices.push_back({{v.x, v.y}, c, {v.u, v.v}});
    // The vertices already carry the tint; a colour or alpha left by an earlier Apply would
    // multiply into it.
    if (texture)
        SDL_SetTextureColorMod(texture, 255, 255, 255), SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void SdlPainter::DrawPolygon(const std::vector<std::pair<float, float>>& corners,
                             std::pair<float, float> centre, Tint color) {
    if (corners.size() < 3)
        return;
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(corners.size() * 3);
    // One triangle per edge, from the centre to two neighbouring corners; the modulo closes the
    // shape by joining the last corner to the first. Five corners give 15 vertices.
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        vertices.push_back({{centre.first, centre.second}, c, {0, 0}});
        vertices.push_back({{a.first, a.second}, c, {0, 0}});
        vertices.push_back({{b.first, b.second}, c, {0, 0}});
    }
    SDL_RenderGeometry(m_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void SdlPainter::DrawOutline(const PixelRect& r, Tint color, float thickness) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    // The sides lie inside the rect, so the outline adds nothing to its size: at height 50 and
    // thickness 2 the bottom one starts at y + 48.
    const SDL_FRect sides[4] = {{r.x, r.y, r.w, thickness},
                                {r.x, r.y + r.h - thickness, r.w, thickness},
                                {r.x, r.y, thickness, r.h},
                                {r.x + r.w - thickness, r.y, thickness, r.h}};
    SDL_RenderFillRectsF(m_renderer, sides, 4);
}

void SdlPainter::DrawText(const std::string& text, const PixelRect& r, const TextStyle& style,
                          float alpha) {
    m_text.Draw(text, {r.x, r.y, r.w, r.h}, style, alpha);
}

}  // namespace cardmath::sdl
