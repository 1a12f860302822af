#pragma once

// Internal to the content tables: reading JSON records into fields. Included only by
// .cpp files, as it pulls in the JSON library.

#include <nlohmann/json.hpp>

#include "content/LevelHeader.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace cardmath::table {

// The text of a table resource ("ConfigData/CountNumber"), or none when it is missing.
std::optional<std::string> ReadResourceText(const std::string& path);

// Logs a missing or broken table as an error naming it.
void LogTableProblem(const std::string& source, const std::string& problem);

// Copies obj[key] into field when present and of a fitting type; otherwise the field
// keeps its default, as the tables' reader has always done for absent keys.
template <class T>
void Read(const nlohmann::json& obj, const char* key, T& field) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean())
            field = it->template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (it->is_number_integer())
            field = static_cast<T>(it->template get<std::underlying_type_t<T>>());
    } else if constexpr (std::is_integral_v<T>) {
        if (it->is_number_integer())
            field = it->template get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (it->is_number())
            field = it->template get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string())
            field = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        if (it->is_array()) {
            field.clear();
            for (const auto& e : *it)
                field.push_back(e.is_string() ? e.template get<std::string>() : std::string());
        }
    }
}

// The fields every level record of the level tables shares.
inline void ReadLevelHeader(const nlohmann::json& j, LevelHeader& r) {
    Read(j, "index", r.index);
    Read(j, "describe", r.describe);
    Read(j, "isLimitTime", r.isLimitTime);
    Read(j, "timePerItem", r.timePerItem);
    Read(j, "isReadReconResult", r.isReadReconResult);
    Read(j, "isReadRightResult", r.isReadRightResult);
    Read(j, "cardType", r.cardType);
    Read(j, "displayMode", r.displayMode);
}

// Reads a list of records from obj[key] with readOne; a non-object entry stays a default
// record so positions (level numbers) do not shift.
template <class T, class F>
void ReadList(const nlohmann::json& obj, const char* key, std::vector<T>& list, F readOne) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_array())
        return;
    list.clear();
    for (const auto& e : *it) {
        T record{};
        if (e.is_object())
            readOne(e, record);
        list.push_back(std::move(record));
    }
}

// Wraps a table's text as {"values":<text>} and reads the records of "values".
template <class T, class F>
std::vector<T> ParseValues(const std::string& text, const std::string& source, F readOne) {
    std::vector<T> values;
    nlohmann::json root = nlohmann::json::parse("{\"values\":" + text + "}", nullptr, false);
    if (root.is_discarded()) {
        LogTableProblem(source, "is not valid JSON; loaded as empty");
        return values;
    }
    if (!root["values"].is_array()) {
        LogTableProblem(source, "is not a JSON array; loaded as empty");
        return values;
    }
    ReadList(root, "values", values, readOne);
    return values;
}

// Reads the resource at path and parses it; a missing resource is logged and empty.
template <class T, class F>
std::vector<T> LoadValues(const std::string& path, F readOne) {
    std::optional<std::string> text = ReadResourceText(path);
    if (!text) {
        LogTableProblem(path, "is missing; loaded as empty");
        return {};
    }
    return ParseValues<T>(*text, path, readOne);
}

}  // namespace cardmath::table
