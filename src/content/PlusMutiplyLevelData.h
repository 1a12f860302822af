#pragma once

#include "content/ItemStyle.h"
#include "content/LevelHeader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cardmath {

// The level tables of the arithmetic courses (plus/minus, multiply/divide, interest).
struct PlusMutiplyLevelData {
    // One arithmetic question; the syntax of `questions` depends on the level's displayMode.
    struct ItemInfo {
        int32_t index = 0;
        std::string backgroundID;
        std::string questions;
        std::string applicationData;
        std::string thingsIDGroup;
        std::string detailedAnswers;
        std::string answers;
        bool isApplicationFormula = false;
    };

    // One arithmetic level.
    struct LevelInfo : LevelHeader {
        bool isFreeMode = false;
        std::vector<ItemInfo> items;
    };

    struct TO {
        std::vector<LevelInfo> values;
    };

    // Reads "ConfigData/" + filename; empty when it is missing or broken.
    static std::vector<LevelInfo> GetData(const std::string& filename);
    static std::vector<LevelInfo> Parse(const std::string& text, const std::string& source);
};

}  // namespace cardmath
