#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace cardmath {

// One data table: row key -> column name -> cell. Read from a JSON array of arrays whose first
// array is the header ("hp(int)" names the column hp) and whose rows are keyed by the text
// form of their first cell.
class ZebDataTable {
public:
    using Row = std::map<std::string, nlohmann::json>;

    // Null when the text is not an array of arrays. A repeated row key or column name keeps
    // the first and logs the repeat (with the table's name).
    static std::shared_ptr<ZebDataTable> Parse(std::string_view name, std::string_view text);

    const Row* FindRow(const std::string& id) const;
    const std::map<std::string, Row>& rows() const { return m_rows; }

private:
    std::map<std::string, Row> m_rows;
};

}  // namespace cardmath
