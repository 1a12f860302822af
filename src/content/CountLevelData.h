#pragma once

#include "content/ItemStyle.h"
#include "content/LevelHeader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cardmath {

// The counting course's level table ("ConfigData/CountNumber").
struct CountLevelData {
    // One counting question.
    struct ItemInfo {
        int32_t index = 0;
        std::string backgroundID;
        bool isThingsOnBackground = false;
        std::string thingsID;
        std::string thingsCount;
        bool isRandom = false;
        std::string randomThingCount;
        std::string thingsGroupID;

        // The entries of thingsID, empty entries dropped.
        std::vector<std::string> GetThingIDs() const;
        // The entries of thingsCount as whole numbers (0 for an entry that is no number).
        std::vector<int32_t> GetThingCounts() const;
        // randomThingCount: the single number, or a draw from [min, max) for a pair.
        int32_t GetRandomThingCount() const;
    };

    // One counting level.
    struct LevelInfo : LevelHeader {
        std::vector<ItemInfo> items;
    };

    // The file wrapper.
    struct TO {
        std::vector<LevelInfo> values;
    };

    static constexpr const char* ResourcePath = "ConfigData/CountNumber";

    // Reads the table resource; a new list on every call, empty when it is missing or broken.
    static std::vector<LevelInfo> GetData();
    // Reads a table from its resource text; `source` names it in log lines.
    static std::vector<LevelInfo> Parse(const std::string& text, const std::string& source);
};

}  // namespace cardmath
