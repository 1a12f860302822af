#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ZebDataTable.h"
#include "ZebManager.h"

namespace cardmath {

// Typed lookups in the data tables under "Database/", each read on its first use.
class ZebDataManager : public ZebManagerOf<ZebDataManager> {
public:
    static constexpr const char* className = "ZebDataManager";

    const ZebDataTable* GetWholeTable(const std::string& table);
    const ZebDataTable::Row* GetRow(const std::string& table, const std::string& id);
    // None gives 0; a fraction goes to the nearest whole number (halves to even); text is
    // parsed; anything else logs and gives -2147483648.
    std::int32_t GetInt(const std::string& table, const std::string& id, const std::string& key);
    float GetFloat(const std::string& table, const std::string& id, const std::string& key);
    std::string GetString(const std::string& table, const std::string& id, const std::string& key);
    std::optional<nlohmann::json> GetList(const std::string& table, const std::string& id,
                                          const std::string& key);
    std::optional<nlohmann::json> GetDict(const std::string& table, const std::string& id,
                                          const std::string& key);
    void Clear() override { m_database.clear(); }

private:
    const ZebDataTable* Load(const std::string& table);
    const nlohmann::json* Cell(const std::string& table, const std::string& id,
                               const std::string& key);

    std::map<std::string, std::shared_ptr<ZebDataTable>> m_database;
};

}  // namespace cardmath
