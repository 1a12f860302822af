/*
 * Copies the sprite and fill settings into the draw command its caller prepared and queues it.
 * Sizing to the sprite does nothing unless both a sprite and a rect transform exist.
 */
#include "Image.h"

#include "RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (m_sprite && rectTransform())
        rectTransform()->set_sizeDelta(
            {static_cast<float>(m_sprite->width), static_cast<float>(m_sprite->height)});
}

void Image::Emit(DrawCommand cmd, const DrawSpace&, DrawList& list) const {
    cmd.kind = DrawKind::Image;
    cmd.sprite = m_sprite;
    cmd.imageType = m_type;
    cmd.fillMethod = m_fillMethod;
    cmd.fillAmount = m_fillAmount;
    cmd.fillOrigin = m_fillOrigin;
    cmd.fillClockwise = m_fillClockwise;
    cmd.preserveAspect = m_preserveAspect;
    list.commands.push_back(std::move(cmd));
}

}  // namespace engine
