/*
 * Describes the pictured things as plain string records nested in groups, together with the two
 * ways to obtain them: from the fixed resource path or from text passed in.
 */
#pragma once

#include <string>
#include <vector>

namespace cardmath {

// The pictured things ("ConfigData/ThingsAndAudios"), in groups.
struct ThingsData {
    struct ThingsInfo {
        std::string objectID;
        std::string objectName;
        std::string objectAudioID;
        std::string objectUnit;

        // Two things are equal when all four strings match.
        bool operator==(const ThingsInfo&) const = default;
    };

    struct ThingsGroupInfo {
        std::string groupID;
        std::vector<ThingsInfo> items;
    };

    struct TO {
        std::vector<ThingsGroupInfo> values;
    };

    // Also the name that log messages give the table when GetData finds it missing or broken.
    static constexpr const char* ResourcePath = "ConfigData/ThingsAndAudios";

    static std::vector<ThingsGroupInfo> GetData();
    static std::vector<ThingsGroupInfo> Parse(const std::string& text, const std::string& source);
};

}  // namespace cardmath
