#pragma once

#include "engine/RenderBackend.h"

namespace cardmath::sdl {

class SdlHost;

// The engine's drawer on SDL: sprites and images turned and mirrored, radial and
// horizontal fills, raw images, texts with rich-text colours, and widget states (a pressed
// widget darker, a disabled one faded, a focused input field outlined with a caret).
class SdlRenderBackend final : public engine::RenderBackend {
public:
    explicit SdlRenderBackend(SdlHost& host);

    void Render(const engine::DrawList& list) override;
    engine::Vec2 MeasureText(std::string_view text, std::string_view font,
                             int fontSize) const override;

    // The colour a widget's graphic is drawn in for its state.
    static engine::Color StateColor(const engine::DrawCommand& command);

private:
    void Draw(const engine::DrawCommand& command);
    void DrawCaret(const engine::DrawCommand& text);

    SdlHost& m_host;
};

}  // namespace cardmath::sdl
