/*
 * Builds a table from JSON text and answers row lookups. Parse first turns the header into column
 * names, then pairs the cells of each later record with those names by position. FindRow
 * afterwards searches the finished map.
 */
#include "ZebDataTable.h"

#include <set>

#include <nlohmann/json.hpp>

#include "ZebJsonHelper.h"
#include "engine/Log.h"

namespace cardmath {

std::shared_ptr<ZebDataTable> ZebDataTable::Parse(std::string_view name, std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an array
    // and so ends in the null return below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_array())
        return nullptr;
    auto table = std::make_shared<ZebDataTable>();
    if (doc.empty())
        return table;
    const nlohmann::json& header = doc[0];
    if (!header.is_array())
        return nullptr;
    std::vector<std::string> columns;
    std::set<std::string> seen;
    for (const auto& cell : header) {
        std::string column = cell.is_string() ? cell.get<std::string>() : cell.dump();
        // "hp(int)" is cut at the parenthesis to "hp"; without one, find gives npos and substr
        // keeps the whole name.
        column = column.substr(0, column.find('('));
        if (!seen.insert(column).second)
            engine::Log::Error("table ", name, " repeats the column ", column);
        columns.push_back(column);
    }
    for (std::size_t r = 1; r < doc.size(); ++r) {
        const nlohmann::json& record = doc[r];
        if (!record.is_array() || record.empty() || record[0].is_null())
            return nullptr;
        // The number 12 and the string "12" both give the key 12, so they count as a repeat.
        std::string key = ZebJsonHelper::TextOf(record[0]);
        if (table->m_rows.count(key)) {
            engine::Log::Error("table ", name, " repeats the row ", key);
            continue;
        }
        Row row;
        // A short record simply lacks its last columns, and cells beyond the header are ignored.
        for (std::size_t c = 0; c < columns.size() && c < record.size(); ++c)
            row.emplace(columns[c], record[c]);  // a repeated column keeps the first
        table->m_rows.emplace(std::move(key), std::move(row));
    }
    return table;
}

const ZebDataTable::Row* ZebDataTable::FindRow(const std::string& id) const {
    auto it = m_rows.find(id);
    return it == m_rows.end() ? nullptr : &it->second;
}

}  // namespace cardmath
