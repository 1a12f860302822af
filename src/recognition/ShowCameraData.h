#pragma once

#include "engine/Component.h"

namespace cardmath {

// Marks the object that shows the camera picture; no data, no behaviour.
class ShowCameraData : public engine::Component {};

}  // namespace cardmath
