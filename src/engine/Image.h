#pragma once

#include <memory>

#include "DrawTypes.h"
#include "Graphic.h"
#include "Sprite.h"

namespace engine {

// A sprite (or a plain colour rectangle without one), optionally filled part-way: horizontal
// (fillOrigin 0 left, 1 right) or radial (fillOrigin 0 bottom, 1 right, 2 top, 3 left).
class Image : public Graphic {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return m_sprite; }
    void set_sprite(std::shared_ptr<const Sprite> sprite) { m_sprite = std::move(sprite); }
    ImageType type() const { return m_type; }
    void set_type(ImageType type) { m_type = type; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void set_fillMethod(FillMethod method) { m_fillMethod = method; }
    float fillAmount() const { return m_fillAmount; }
    void set_fillAmount(float amount) { m_fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    int fillOrigin() const { return m_fillOrigin; }
    void set_fillOrigin(int origin) { m_fillOrigin = origin; }
    bool fillClockwise() const { return m_fillClockwise; }
    void set_fillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    bool preserveAspect() const { return m_preserveAspect; }
    void set_preserveAspect(bool preserve) { m_preserveAspect = preserve; }
    // Sizes the rect transform to the sprite's pixels.
    void SetNativeSize();

    void Emit(DrawCommand cmd, const DrawSpace& space, DrawList& list) const override;

private:
    std::shared_ptr<const Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

}  // namespace engine
