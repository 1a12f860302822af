/*
 * Keeps the calendar day in a function-local static and restores the flags to their starting
 * values.
 */
#include "shell/GameInfoSet.h"

namespace cardmath {

std::chrono::system_clock::time_point& GameInfoSet::currentDateTime() {
    static std::chrono::system_clock::time_point value = std::chrono::system_clock::now();
    return value;
}

// These values repeat the header's initialisers, so change both together.
void GameInfoSet::ResetToDefaults() {
    gameTimeSheDing = 1800;
    gameTimer = 0;
    isShuPing = true;
    isJiaoZhun = false;
    isStartJiSuanXiuXiTime = false;
    myLanguage = MyLanguage::hy;
    homeworkMode = -1;
    homeworkLevelIndex = -1;
    // Restarts at the moment of the reset.
    currentDateTime() = std::chrono::system_clock::now();
    isEnterFromHomework = false;
    isNetworkOk = true;
    isTestMode = false;
    isLoginSuccess = false;
}

}  // namespace cardmath
