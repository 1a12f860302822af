#pragma once

#include "Color.h"
#include "Component.h"
#include "DrawSpace.h"

namespace engine {

// A visible UI element. A raycast target catches taps (and blocks what lies beneath).
class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void set_color(Color color) { m_color = color; }
    bool raycastTarget() const { return m_raycastTarget; }
    void set_raycastTarget(bool target) { m_raycastTarget = target; }

    // Adds what it shows to the frame's list. The command comes laid over the object's rect
    // in window pixels, in the colour to draw (state tint and group alpha applied) and clipped
    // to its mask; the space places anything else in the rect. A bare graphic only catches
    // taps.
    virtual void Emit(DrawCommand, const DrawSpace&, DrawList&) const {}
    // False for graphics that keep their own colour whatever the state of their widget.
    virtual bool tintedByWidgetState() const { return true; }

private:
    Color m_color = Color::white();
    bool m_raycastTarget = true;
};

}  // namespace engine
