#pragma once

#include "engine/Component.h"

namespace cardmath {

// Reloads the content tables when its scene starts.
class DataController : public engine::Component {
protected:
    void Start() override;
};

}  // namespace cardmath
