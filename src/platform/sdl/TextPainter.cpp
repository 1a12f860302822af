#include "TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "FontLibrary.h"
#include "engine/Utf8.h"

namespace cardmath::sdl {

namespace {

constexpr uint64_t kKeepFrames = 300;

std::string RunKey(const std::string& font, int size, const std::string& text) {
    return font + '\x1f' + std::to_string(size) + '\x1f' + text;
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, FontLibrary& fonts)
    : m_renderer(renderer), m_fonts(fonts) {}

const std::vector<TextLine>& TextPainter::Lines(const std::string& text, const TextStyle& style,
                                                int maxWidth) {
    if (!style.wrap)
        maxWidth = 0;
    std::string key = RunKey(style.font, style.size, text) + '\x1f' + std::to_string(maxWidth) +
                      (style.richText ? "r" : "p");
    if (auto it = m_layouts.find(key); it != m_layouts.end()) {
        it->second.lastUsed = m_frame;
        return it->second.lines;
    }
    TTF_Font* font = m_fonts.Get(style.font, style.size);
    std::vector<TextRun> runs =
        style.richText ? RichText::Parse(text) : std::vector<TextRun>{{text, std::nullopt}};
    auto measure = [&](std::string_view s) {
        // No font: boxes of about half an em per byte keep the layout readable.
        if (!font)
            return static_cast<int>(s.size()) * style.size / 2;
        return Width(style.font, style.size, std::string(s));
    };
    Layout& layout = m_layouts[key];
    layout.lines = TextLayout::Layout(runs, maxWidth, measure);
    layout.lastUsed = m_frame;
    return layout.lines;
}

TextPainter::Size TextPainter::Measure(const std::string& text, const TextStyle& style,
                                       int maxWidth) {
    TTF_Font* font = m_fonts.Get(style.font, style.size);
    int lineHeight = font ? TTF_FontLineSkip(font) : style.size;
    const auto& lines = Lines(text, style, maxWidth);
    Size size;
    for (const auto& line : lines)
        size.w = std::max(size.w, line.width);
    size.h = static_cast<int>(std::lround(lineHeight * style.lineSpacing * lines.size()));
    return size;
}

std::vector<TextPainter::Piece> TextPainter::Pieces(const std::string& fontName, int size,
                                                    const std::string& text) {
    TTF_Font* font = m_fonts.Get(fontName, size);
    TTF_Font* fallback = m_fonts.Get("", size);
    if (!font || font == fallback)
        return {{font, text}};
    std::vector<Piece> pieces;
    for (const auto& c : engine::Utf8::Split(text)) {
        const bool own = c.code < 0x80 || c.code > 0xFFFF || TTF_GlyphIsProvided32(font, c.code) ||
                         !TTF_GlyphIsProvided32(fallback, c.code);
        TTF_Font* face = own ? font : fallback;
        if (pieces.empty() || pieces.back().font != face)
            pieces.push_back({face, {}});
        pieces.back().text += c.bytes;
    }
    return pieces;
}

int TextPainter::Width(const std::string& fontName, int size, const std::string& text) {
    int total = 0;
    for (const auto& piece : Pieces(fontName, size, text)) {
        int w = 0, h = 0;
        if (piece.font && TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h) == 0)
            total += w;
    }
    return total;
}

TextPainter::Run* TextPainter::Rasterise(const std::string& fontName, int size,
                                         const std::string& text) {
    std::string key = RunKey(fontName, size, text);
    if (auto it = m_runs.find(key); it != m_runs.end()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    const auto pieces = Pieces(fontName, size, text);
    if (!pieces.front().font)
        return nullptr;
    // Each piece in white, side by side on one baseline.
    std::vector<SdlPtr<SDL_Surface>> surfaces;
    int width = 0, ascent = 0, descent = 0;
    for (const auto& piece : pieces) {
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
        surfaces.emplace_back(s);
        if (!s)
            continue;
        width += s->w;
        ascent = std::max(ascent, TTF_FontAscent(piece.font));
        descent = std::max(descent, s->h - TTF_FontAscent(piece.font));
    }
    SdlPtr<SDL_Surface> surface;
    if (surfaces.size() == 1) {
        surface = std::move(surfaces.front());
    } else if (width > 0) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
        int x = 0;
        for (size_t i = 0; i < surfaces.size() && surface; ++i) {
            SDL_Surface* s = surfaces[i].get();
            if (!s)
                continue;
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - TTF_FontAscent(pieces[i].font), s->w, s->h};
            SDL_BlitSurface(s, nullptr, surface.get(), &at);
            x += s->w;
        }
    }
    if (!surface)
        return nullptr;
    Run run;
    run.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
    run.w = surface->w;
    run.h = surface->h;
    run.lastUsed = m_frame;
    if (!run.texture)
        return nullptr;
    SDL_SetTextureBlendMode(run.texture.get(), SDL_BLENDMODE_BLEND);
    return &(m_runs[key] = std::move(run));
}

void TextPainter::Draw(const std::string& text, const TextBox& box, const TextStyle& style,
                       float alpha) {
    if (text.empty())
        return;
    TTF_Font* font = m_fonts.Get(style.font, style.size);
    const float lineHeight = (font ? TTF_FontLineSkip(font) : style.size) * style.lineSpacing;
    const auto& lines = Lines(text, style, static_cast<int>(box.w));
    const float total = lineHeight * lines.size();
    float y = box.y;
    if (style.vAlign == VAlign::Middle)
        y += (box.h - total) * 0.5f;
    if (style.vAlign == VAlign::Bottom)
        y += box.h - total;

    for (const auto& line : lines) {
        float x = box.x;
        if (style.hAlign == HAlign::Center)
            x += (box.w - line.width) * 0.5f;
        if (style.hAlign == HAlign::Right)
            x += box.w - line.width;
        for (const auto& textRun : line.runs) {
            TagColor c = textRun.color.value_or(style.color);
            Uint8 a = static_cast<Uint8>(std::clamp(c.a * alpha, 0.0f, 255.0f));
            if (!font) {
                // No font at all: an outlined box where the text would be.
                SDL_FRect r{x, y + lineHeight * 0.15f, static_cast<float>(line.width),
                            lineHeight * 0.7f};
                SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, a);
                SDL_RenderDrawRectF(m_renderer, &r);
                break;
            }
            Run* run = Rasterise(style.font, style.size, textRun.text);
            if (!run) {
                // Nothing to show (only zero-width characters): keep the place.
                x += Width(style.font, style.size, textRun.text);
                continue;
            }
            SDL_SetTextureColorMod(run->texture.get(), c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(run->texture.get(), a);
            SDL_FRect dst{x, y, static_cast<float>(run->w), static_cast<float>(run->h)};
            SDL_RenderCopyF(m_renderer, run->texture.get(), nullptr, &dst);
            x += run->w;
        }
        y += lineHeight;
    }
}

void TextPainter::EndFrame() {
    ++m_frame;
    std::erase_if(m_runs,
                  [&](const auto& entry) { return m_frame - entry.second.lastUsed > kKeepFrames; });
    std::erase_if(m_layouts,
                  [&](const auto& entry) { return m_frame - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace cardmath::sdl
