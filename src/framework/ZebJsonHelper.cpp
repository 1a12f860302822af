/*
 * Copies JSON values into standard strings, lists and maps, with TextOf as the conversion for the
 * elements. The converters check the shape before copying, and an exception from a nested call
 * passes straight through, so a caller gets a complete result or none.
 */
#include "ZebJsonHelper.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace cardmath {

std::string ZebJsonHelper::TextOf(const nlohmann::json& value) {
    if (value.is_null())
        throw std::invalid_argument("null value");
    // Strings are handled before dump, which would put quotes around them. Other values take their
    // JSON form, such as 5 or true.
    if (value.is_string())
        return value.get<std::string>();
    return value.dump();
}

std::map<std::string, std::string> ZebJsonHelper::ToDict_Str_Str(const nlohmann::json& obj) {
    if (!obj.is_object())
        throw std::invalid_argument("not an object");
    std::map<std::string, std::string> dict;
    for (const auto& [key, value] : obj.items())
        dict[key] = TextOf(value);
    return dict;
}

std::map<std::string, std::vector<std::string>> ZebJsonHelper::ToDict_Str_List_Str(
    const nlohmann::json& obj) {
    if (!obj.is_object())
        throw std::invalid_argument("not an object");
    std::map<std::string, std::vector<std::string>> dict;
    // Each value must itself be a list: {"a": [1, "x"]} maps a to the strings 1 and x.
    for (const auto& [key, value] : obj.items())
        dict[key] = ToDict_List_Str(value);
    return dict;
}

std::vector<std::string> ZebJsonHelper::ToDict_List_Str(const nlohmann::json& obj) {
    if (!obj.is_array())
        throw std::invalid_argument("not a list");
    std::vector<std::string> list;
    for (const auto& value : obj)
        list.push_back(TextOf(value));
    return list;
}

}  // namespace cardmath
