#pragma once

#include <memory>

#include "Graphic.h"
#include "Rect.h"
#include "Texture2D.h"

namespace engine {

// A UI rectangle showing a pixel buffer made by code (the camera picture).
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    void set_texture(std::shared_ptr<Texture2D> texture) { m_texture = std::move(texture); }
    // The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect() const { return m_uvRect; }
    void set_uvRect(Rect rect) { m_uvRect = rect; }

    void Emit(DrawCommand cmd, const DrawSpace&, DrawList& list) const override {
        cmd.kind = DrawKind::RawImage;
        cmd.texture = m_texture;
        cmd.uvRect = m_uvRect;
        list.commands.push_back(std::move(cmd));
    }

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace engine
