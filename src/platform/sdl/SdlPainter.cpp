#include "SdlPainter.h"

#include <SDL.h>

#include <algorithm>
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
    : m_renderer(renderer), m_textures(textures), m_text(text) {}

void SdlPainter::Apply(SDL_Texture* texture, Tint tint) {
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

void SdlPainter::Clear(Tint color) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(m_renderer);
}

void SdlPainter::DrawSprite(SDL_Texture* texture, const SpritePlacement& p, Tint tint) {
    if (!texture || p.w <= 0 || p.h <= 0 || tint.a <= 0)
        return;
    Apply(texture, tint);
    SDL_FRect dst{p.cx - p.w / 2, p.cy - p.h / 2, p.w, p.h};
    int flip = (p.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (p.mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(m_renderer, texture, nullptr, &dst, p.degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlPainter::DrawImage(SDL_Texture* texture, const PixelRect& r, Tint tint) {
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
    SDL_RenderCopyF(m_renderer, texture, nullptr, &dst);
}

void SdlPainter::DrawHorizontalFill(SDL_Texture* texture, const PixelRect& r, Tint tint,
                                    float amount, bool fromLeft) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || r.w <= 0 || r.h <= 0)
        return;
    PixelRect part{fromLeft ? r.x : r.x + r.w * (1 - amount), r.y, r.w * amount, r.h};
    if (!texture) {
        DrawImage(nullptr, part, tint);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{fromLeft ? 0 : static_cast<int>(tw * (1 - amount)), 0,
                 std::max(1, static_cast<int>(tw * amount + 0.5f)), th};
    Apply(texture, tint);
    SDL_FRect dst{part.x, part.y, part.w, part.h};
    SDL_RenderCopyF(m_renderer, texture, &src, &dst);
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
    if (texture)
        SDL_SetTextureColorMod(texture, 255, 255, 255), SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void SdlPainter::DrawOutline(const PixelRect& r, Tint color, float thickness) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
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
