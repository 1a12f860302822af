#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "shell/MyLanguage.h"

namespace cardmath {

// Process-wide settings and flags, read by every subsystem and set by a few screens.
struct GameInfoSet {
    // A play-time setting in seconds (the rest reminder keeps its own threshold).
    static inline float gameTimeSheDing = 1800;
    static inline float gameTimer = 0;
    // Portrait (true) or landscape, chosen on the start screen.
    static inline bool isShuPing = true;
    // Calibration done.
    static inline bool isJiaoZhun = false;
    // The rest reminder counts play time.
    static inline bool isStartJiSuanXiuXiTime = false;
    static inline MyLanguage myLanguage = MyLanguage::hy;

    // Key names of the play record and of the report views.
    static inline const std::string achievementRate = "Achievement Rate";
    static inline const std::string startTime = "Start Time";
    static inline const std::string learningTime = "Learning Time";
    static inline const std::string passorNot = "PassOrNot";
    static inline const std::string passingCriteria = "Passing Criteria";
    static inline const std::string subjectIndex = "Id";
    static inline const std::string question = "Question";
    static inline const std::string studentAnswer = "Student Answer";
    static inline const std::string correctAnswer = "Correct Answer";
    static inline const std::string appName = "APPName";
    static inline const std::string mode = "Mode";
    static inline const std::string level = "Level";
    static inline const std::string items = "Items";
    static inline const std::string result = "Result";
    static inline const std::string content = "content";
    static inline const std::string detail = "detail";
    static inline const std::string homeWork = "Homework";

    // The homework being played (-1: none).
    static inline std::int32_t homeworkMode = -1;
    static inline std::int32_t homeworkLevelIndex = -1;
    // The day shown by the calendars: the time the settings were first used, until a
    // calendar moves it.
    static std::chrono::system_clock::time_point& currentDateTime();
    static inline bool isEnterFromHomework = false;
    // Set after every signed request.
    static inline bool isNetworkOk = true;
    // Test mode of the courses: no level summary is written.
    static inline bool isTestMode = false;
    static inline bool isLoginSuccess = false;

    // Names of the courses' level keys.
    static inline const std::string CountNumLevelKey = "CountNumLevelKey";
    static inline const std::string PlusSubtractLevelKey = "PlusSubtractLevelKey";
    static inline const std::string MultiplyDivisionLevelKey = "MultiplyDivisionLevelKey";
    static inline const std::string InstractLevelKey = "InstractLevelKey";
    // Key of the privacy consent in the key-value store (int 1 agreed, 0 not).
    static inline const std::string isAgreeKey = "Agree";

    // Puts every flag back to its initial value (tests start from a fresh process's state).
    static void ResetToDefaults();
};

}  // namespace cardmath
