/*
 * Replays a frame's draw list, in order, as painter calls. For each command Clip sets the clip
 * area, and Draw runs only if something can show; Draw places the picture, gets its texture from
 * the store and chooses the painter call by kind. Raw pixel textures go through RawKey, which
 * gives the store a key per live texture object. The host must be open before anything is
 * rendered, measured or presented, and must outlive this backend, which keeps a reference to it.
 */
#include "SdlRenderBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "SdlHost.h"
#include "SdlPainter.h"
#include "TextPainter.h"
#include "TextureStore.h"

namespace cardmath::sdl {

using engine::DrawCommand;
using engine::DrawKind;

namespace {

Tint ToTint(engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// The tint's colour as 0xRRGGBB, rounded as the painter rounds it.
uint32_t RgbOf(Tint t) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    // Full red with half green is 255 << 16 | 128 << 8, so 0xFF8000. Alpha is left out, and Draw
    // uses this value only for tints at full alpha.
    return byte(t.r) << 16 | byte(t.g) << 8 | byte(t.b);
}

PixelRect ToPixels(const engine::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

TextStyle StyleOf(const DrawCommand& cmd) {
    TextStyle style;
    style.font = cmd.font;
    style.size = std::max(1, cmd.fontSize);
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    style.color = {byte(cmd.color.r), byte(cmd.color.g), byte(cmd.color.b), byte(cmd.color.a)};
    // Anchors run upper-left, upper-centre, upper-right, middle-left, ...
    const int a = static_cast<int>(cmd.alignment);
    // The column is the remainder by 3 and the row the quotient: 5 gives column 2 and row 1,
    // middle right.
    style.hAlign = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
    style.vAlign = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
    style.richText = cmd.richText;
    style.lineSpacing = cmd.lineSpacing;
    return style;
}

FillOrigin RadialOrigin(int origin) {
    // The engine counts radial origins bottom, right, top, left.
    switch (origin) {
        case 1:
            return FillOrigin::Right;
        case 2:
            return FillOrigin::Top;
        case 3:
            return FillOrigin::Left;
        default:
            return FillOrigin::Bottom;
    }
}

// A vertical flip is a horizontal one turned half round, so every mirroring becomes a
// horizontal flip: a sprite mirrored by a negative scale then draws unturned, which is
// the fast path (and the software renderer mishandles a vertical flip with a half turn).
SpritePlacement Placement(const DrawCommand& cmd) {
    float degrees = cmd.rotation;
    bool mirror = cmd.flipX;
    if (cmd.flipY) {
        degrees += 180;
        mirror = !mirror;
    }
    // Brings the angle into -180..180, so a flipY with rotation 180 comes to 360 and then 0.
    degrees = std::remainder(degrees, 360.0f);
    // Float noise near zero is snapped to exactly 0, because Draw tests degrees != 0 to decide
    // whether a sprite is turned.
    if (std::abs(degrees) < 1e-3f)
        degrees = 0;
    return {ToPixels(cmd.rect), cmd.pivot.x, cmd.pivot.y, degrees, mirror, false};
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SdlHost& host) : m_host(host) {}

void SdlRenderBackend::Present() {
    m_host.Present();
}

void SdlRenderBackend::Render(const engine::DrawList& list) {
    // Forgets textures whose last owner is gone, so the map does not keep dead entries from frame
    // to frame.
    std::erase_if(m_rawKeys, [](const auto& entry) { return entry.second.texture.expired(); });
    for (const auto& cmd : list.commands)
        if (Clip(cmd))
            Draw(cmd);
    m_host.painter().SetClip(nullptr);
    if (const auto& area = list.textInputArea) {
        SDL_Rect ime{static_cast<int>(area->x), static_cast<int>(area->y),
                     static_cast<int>(area->width), static_cast<int>(area->height)};
        SDL_SetTextInputRect(&ime);
    }
}

bool SdlRenderBackend::Clip(const DrawCommand& cmd) {
    // An unclipped command has to lift the clip itself, as the previous command's may still be
    // set.
    if (!cmd.clipped)
        return m_host.painter().SetClip(nullptr);
    const PixelRect clip = ToPixels(cmd.clipRect);
    return m_host.painter().SetClip(&clip);
}

void SdlRenderBackend::Draw(const DrawCommand& cmd) {
    SdlPainter& painter = m_host.painter();
    TextureStore& textures = m_host.textures();
    PixelRect rect = ToPixels(cmd.rect);
    if (cmd.kind == DrawKind::Image && cmd.preserveAspect && cmd.sprite && cmd.sprite->width > 0 &&
        cmd.sprite->height > 0) {
        // The whole picture at its own shape, centred in the rect.
        const float k = std::min(rect.w / cmd.sprite->width, rect.h / cmd.sprite->height);
        // The smaller of the two ratios fits both sides: a 200 x 100 sprite in a 100 x 100 rect
        // has k 0.5, so it draws 100 x 50, moved 25 pixels down.
        const float w = cmd.sprite->width * k, h = cmd.sprite->height * k;
        rect = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
    }
    const Tint tint = ToTint(cmd.color);
    SpritePlacement placement = Placement(cmd);
    placement.rect = rect;
    const bool turned = placement.degrees != 0 || placement.mirrorX;
    // A plain drawing of a picture may come from a copy made at its size with its tint.
    if ((cmd.kind == DrawKind::Sprite ||
         (cmd.kind == DrawKind::Image && cmd.imageType != engine::ImageType::Filled)) &&
        cmd.sprite && !turned && tint.a >= 1) {
        if (SDL_Texture* ready = textures.AtSize(cmd.sprite->file, static_cast<int>(rect.w),
                                                 static_cast<int>(rect.h), RgbOf(tint))) {
            // The copy holds the tint already; the default white keeps it from being applied
            // twice, where 0.5 would come out as 0.25.
            painter.DrawImage(ready, rect, Tint{});
            return;
        }
    }
    // Stays null without a sprite, and the painter then fills the shape with the plain tint.
    SDL_Texture* picture =
        cmd.sprite ? textures.ForSize(cmd.sprite->file, rect.w, rect.h) : nullptr;
    switch (cmd.kind) {
        case DrawKind::Clear:
            painter.Clear(ToTint(cmd.color));
            break;
        case DrawKind::Sprite:
            painter.DrawSprite(picture, placement, tint);
            break;
        case DrawKind::Image:
            if (cmd.imageType == engine::ImageType::Filled &&
                cmd.fillMethod == engine::FillMethod::Horizontal) {
                // Fill origin 0 means left here and bottom for the vertical fill; any other number
                // means the opposite edge.
                painter.DrawLinearFill(picture, rect, tint, cmd.fillAmount,
                                       cmd.fillOrigin == 0 ? FillEdge::Left : FillEdge::Right);
            } else if (cmd.imageType == engine::ImageType::Filled &&
                       cmd.fillMethod == engine::FillMethod::Vertical) {
                painter.DrawLinearFill(picture, rect, tint, cmd.fillAmount,
                                       cmd.fillOrigin == 0 ? FillEdge::Bottom : FillEdge::Top);
            } else if (cmd.imageType == engine::ImageType::Filled) {
                // FIXME: quarter and half radial fills draw as full-turn ones.
                painter.DrawRadialFill(
                    picture, rect, tint, cmd.fillAmount, RadialOrigin(cmd.fillOrigin),
                    cmd.fillClockwise ? FillDirection::Clockwise : FillDirection::CounterClockwise);
            } else if (turned) {
                painter.DrawSprite(picture, placement, tint);
            } else {
                painter.DrawImage(picture, rect, tint);
            }
            break;
        case DrawKind::RawImage: {
            if (!cmd.texture)
                break;
            const engine::Texture2D& t = *cmd.texture;
            SDL_Texture* texture = textures.Raw(RawKey(cmd.texture), t.width(), t.height(),
                                                t.pixels().data(), t.width() * 4, t.version());
            if (!texture)
                break;  // an empty buffer (a camera not started yet) shows nothing
            // uvRect counts from the bottom-left; pixel rows run top first.
            const engine::Rect& uv = cmd.uvRect;
            // For the bottom half, y 0 and height 0.5, this gives 1 - 0 - 0.5, so the source
            // starts halfway down.
            const PixelRect source{uv.x, 1 - uv.y - uv.height, uv.width, uv.height};
            painter.DrawImage(texture, rect, tint, &source);
            break;
        }
        case DrawKind::Text:
            painter.DrawText(cmd.text, rect, StyleOf(cmd), 1);
            break;
        case DrawKind::Caret:
            DrawCaret(cmd);
            break;
        case DrawKind::Polygon: {
            std::vector<std::pair<float, float>> corners;
            for (const engine::Vec2& p : cmd.points)
                corners.emplace_back(p.x, p.y);
            painter.DrawPolygon(corners, {rect.x + rect.w / 2, rect.y + rect.h / 2}, tint);
            break;
        }
    }
}

// An address alone cannot name a texture, since a new one may be created where a freed one was.
// The weak pointer tells them apart: if the entry is new, or no longer locks to this very texture,
// a fresh key is handed out.
uint64_t SdlRenderBackend::RawKey(const std::shared_ptr<const engine::Texture2D>& texture) {
    RawEntry& entry = m_rawKeys[texture.get()];
    if (entry.texture.lock() != texture) {
        entry.texture = texture;
        entry.key = ++m_nextRawKey;
    }
    return entry.key;
}

void SdlRenderBackend::DrawCaret(const DrawCommand& cmd) {
    const TextStyle style = StyleOf(cmd);
    const PixelRect rect = ToPixels(cmd.rect);
    const auto size = m_host.text().Measure(cmd.text, style, static_cast<int>(rect.w));
    const float lineHeight = style.size * 1.2f;
    // Left-aligned text ends at its width, and the bar stands 2 pixels after it. Centred text ends
    // at half the rect plus half the text: 40 of text in a rect of 100 ends at 70, so the bar is
    // at 72. Right-aligned text ends at the edge, so the bar takes the last 2 pixels.
    float x = rect.x + size.w + 2;
    if (style.hAlign == HAlign::Center)
        x = rect.x + (rect.w + size.w) / 2 + 2;
    else if (style.hAlign == HAlign::Right)
        x = rect.x + rect.w - 2;
    float y = rect.y;
    if (style.vAlign == VAlign::Middle)
        y = rect.y + (rect.h - lineHeight) / 2;
    else if (style.vAlign == VAlign::Bottom)
        y = rect.y + rect.h - lineHeight;
    // A null texture makes this a plain rectangle, 3 pixels short of the line at each end: size 20
    // gives a line of 24 and a bar of 18.
    m_host.painter().DrawImage(nullptr, {x, y + 3, 2, lineHeight - 6}, ToTint(cmd.color));
}

engine::Vec2 SdlRenderBackend::MeasureText(std::string_view text, std::string_view font,
                                           int fontSize) const {
    TextStyle style;
    style.font = std::string(font);
    style.size = std::max(1, fontSize);
    // Wrapping is off because there is no width to wrap to: Measure gets 0 below.
    style.wrap = false;
    const auto size = m_host.text().Measure(std::string(text), style, 0);
    return {static_cast<float>(size.w), static_cast<float>(size.h)};
}

}  // namespace cardmath::sdl
