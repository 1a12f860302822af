/*
 * Keeps the two score counts, storing each one before raising its event so a listener reads the
 * new value.
 */
#include "courses/GameController.h"

namespace cardmath {

void GameController::set_curRightScore(int32_t value) {
    m_curRightScore = value;
    rightScoreChanged.Invoke(value);
}

void GameController::set_curErrorScore(int32_t value) {
    m_curErrorScore = value;
    errorScoreChanged.Invoke(value);
}

}  // namespace cardmath
