#pragma once

#include "engine/Component.h"

namespace cardmath {

// Base of the framework's components.
class ZebBehaviour : public engine::Component {
public:
    // A hook for subclasses that patch behaviour at run time.
    virtual void OnHotFix() {}
    // Releases what the component holds, without destroying it.
    virtual void Clear() {}
    // Destroys the component's own object (at the end of the frame).
    virtual void Kill();
};

}  // namespace cardmath
