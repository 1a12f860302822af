#pragma once

#include "Color.h"
#include "Component.h"

namespace engine {

// A visible UI element. A raycast target catches taps (and blocks what lies beneath).
class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void set_color(Color color) { m_color = color; }
    bool raycastTarget() const { return m_raycastTarget; }
    void set_raycastTarget(bool target) { m_raycastTarget = target; }

private:
    Color m_color = Color::white();
    bool m_raycastTarget = true;
};

}  // namespace engine
