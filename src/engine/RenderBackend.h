#pragma once

#include <string_view>

#include "DrawList.h"
#include "Vector.h"

namespace engine {

// What the engine asks of the drawer: draw a frame's list, and measure text.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Called once a frame, after LateUpdate.
    virtual void Render(const DrawList& list) = 0;
    // Called by Engine::Run once the frame has been rendered and its hook has run (a
    // screenshot reads the frame before it is shown): shows it.
    virtual void Present() {}
    // The size in pixels the text takes in one line per '\n' (the default approximates:
    // 0.55 em per narrow character, 1 em per wide one, 1.2 em per line).
    virtual Vec2 MeasureText(std::string_view text, std::string_view font, int fontSize) const;
};

// Draws nothing; counts frames.
class NullRenderBackend final : public RenderBackend {
public:
    void Render(const DrawList&) override { ++m_frames; }
    int frames() const { return m_frames; }

private:
    int m_frames = 0;
};

}  // namespace engine
