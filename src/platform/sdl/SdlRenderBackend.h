#pragma once

#include <memory>
#include <unordered_map>

#include "engine/RenderBackend.h"

namespace cardmath::sdl {

class SdlHost;

// The engine's drawer on SDL: sprites and images turned and mirrored, radial and linear
// fills, raw images, polygons and texts with rich-text colours, each as its command says.
class SdlRenderBackend final : public engine::RenderBackend {
public:
    explicit SdlRenderBackend(SdlHost& host);

    void Render(const engine::DrawList& list) override;
    // Shows the frame and ages the host's per-frame caches.
    void Present() override;
    engine::Vec2 MeasureText(std::string_view text, std::string_view font,
                             int fontSize) const override;

private:
    // Limits drawing to the command's mask; false when nothing of it can show.
    bool Clip(const engine::DrawCommand& command);
    void Draw(const engine::DrawCommand& command);
    void DrawCaret(const engine::DrawCommand& caret);
    // A key for a pixel buffer that no later buffer at the same address can share.
    uint64_t RawKey(const std::shared_ptr<const engine::Texture2D>& texture);

    SdlHost& m_host;
    struct RawEntry {
        std::weak_ptr<const engine::Texture2D> texture;
        uint64_t key = 0;
    };
    std::unordered_map<const engine::Texture2D*, RawEntry> m_rawKeys;
    uint64_t m_nextRawKey = 0;
};

}  // namespace cardmath::sdl
