#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace cardmath {

// Typed copies of parsed JSON values. A value of another shape, or a null element, throws
// std::invalid_argument.
class ZebJsonHelper {
public:
    static std::map<std::string, std::string> ToDict_Str_Str(const nlohmann::json& obj);
    static std::map<std::string, std::vector<std::string>> ToDict_Str_List_Str(
        const nlohmann::json& obj);
    static std::vector<std::string> ToDict_List_Str(const nlohmann::json& obj);
    // The text form of a scalar: a string as it is, numbers and booleans as JSON writes them.
    static std::string TextOf(const nlohmann::json& value);
};

}  // namespace cardmath
