/*
 * Holds the counting units as pairs of strings and offers loading from the fixed resource path or
 * parsing from given text.
 */
#pragma once

#include <string>
#include <vector>

namespace cardmath {

// Counting units and their spoken clips ("ConfigData/UnitsAndAudios").
struct UnitsData {
    struct UnitInfo {
        std::string unitName;
        std::string audioID;
    };

    struct TO {
        std::vector<UnitInfo> values;
    };

    // Names the resource to load and, in log messages, the table that failed.
    static constexpr const char* ResourcePath = "ConfigData/UnitsAndAudios";

    static std::vector<UnitInfo> GetData();
    static std::vector<UnitInfo> Parse(const std::string& text, const std::string& source);
};

}  // namespace cardmath
