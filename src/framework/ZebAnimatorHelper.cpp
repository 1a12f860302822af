/*
 * Looks for an animator's current state in a list of names by exact comparison; a null animator or
 * empty list gives false.
 */
#include "ZebAnimatorHelper.h"

#include <algorithm>

#include "engine/Animator.h"

namespace cardmath {

bool ZebAnimatorHelper::ContainCurrentState(const std::vector<std::string>& states,
                                            const engine::Animator* currentState) {
    if (!currentState)
        return false;
    return std::find(states.begin(), states.end(), currentState->currentState()) != states.end();
}

}  // namespace cardmath
