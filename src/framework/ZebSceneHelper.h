#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace cardmath {

class ZebSceneHelper {
public:
    // Switches each named child (a relative path) on or off; missing names are skipped.
    static void SetChildrenActive(engine::GameObject* parent, bool act,
                                  const std::vector<std::string>& childrenNames);
};

}  // namespace cardmath
