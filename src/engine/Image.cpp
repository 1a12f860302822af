#include "Image.h"

#include "RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (m_sprite && rectTransform())
        rectTransform()->set_sizeDelta(
            {static_cast<float>(m_sprite->width), static_cast<float>(m_sprite->height)});
}

}  // namespace engine
