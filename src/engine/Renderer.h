#pragma once

#include "DrawList.h"

namespace engine {

class GameObject;

// Builds a frame's draw list from the world: the clear colour of the main camera, its visible
// sprites by sorting order (then creation order), then every root canvas's graphics in
// hierarchy order.
class Renderer {
public:
    void Build(DrawList& list) const;
};

}  // namespace engine
