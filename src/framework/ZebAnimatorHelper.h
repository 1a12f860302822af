#pragma once

#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace cardmath {

class ZebAnimatorHelper {
public:
    // The animator's current state has one of the names.
    static bool ContainCurrentState(const std::vector<std::string>& states,
                                    const engine::Animator* currentState);
};

}  // namespace cardmath
