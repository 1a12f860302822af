/*
 * Answers lookups in JSON tables, which are loaded at first use and kept in m_database. A cell
 * lookup goes through Load, FindRow and the key search in Cell, and the typed getters convert what
 * it finds. Cell logs no lookup error itself, so each getter decides what a missing cell means:
 * GetInt and GetFloat take it as 0, while GetString, GetList and GetDict log it.
 */
#include "ZebDataManager.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "ZebAssetManager.h"
#include "ZebEngineConfig.h"
#include "ZebJsonHelper.h"
#include "engine/Log.h"
#include "engine/TextAsset.h"

namespace cardmath {

namespace {
void LookupError(const char* message, const std::string& table, const std::string& id,
                 const std::string& key) {
    engine::Log::Error(message, ",", table, ",", id, ",", key);
}

// The whole text must be a number: "12.5" gives 12.5, but "12a", " 12", "+12" and an empty text
// give nothing. The decimal sign is a point whatever the locale.
std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
}  // namespace

// Only a table that parsed is stored, so both kinds of failure are tried, and logged, again at the
// next lookup. The returned pointer refers to what m_database holds; callers must not keep it
// beyond the entry.
const ZebDataTable* ZebDataManager::Load(const std::string& table) {
    if (auto it = m_database.find(table); it != m_database.end())
        return it->second.get();
    std::string path = std::string(ZebEngineConfig::ASSET_DB_DIR) + "/" + table + ".json";
    auto asset = ZebAssetManager::SyncLoad(path);
    if (!asset || !asset->text)
        return nullptr;  // tried again at the next lookup
    auto parsed = ZebDataTable::Parse(table, asset->text->text);
    if (!parsed) {
        engine::Log::Error("table ", table, " is not an array of rows");
        return nullptr;
    }
    return (m_database[table] = std::move(parsed)).get();
}

// Null stands for a missing table, row or key, and also for a cell holding JSON null. The pointer
// leads into the loaded table, so nothing is copied.
const nlohmann::json* ZebDataManager::Cell(const std::string& table, const std::string& id,
                                           const std::string& key) {
    const ZebDataTable* loaded = Load(table);
    const ZebDataTable::Row* row = loaded ? loaded->FindRow(id) : nullptr;
    if (!row)
        return nullptr;
    auto it = row->find(key);
    return it == row->end() || it->second.is_null() ? nullptr : &it->second;
}

const ZebDataTable* ZebDataManager::GetWholeTable(const std::string& table) {
    const ZebDataTable* loaded = Load(table);
    if (!loaded)
        engine::Log::Error("table error when GetWholeTable", table);
    return loaded;
}

// Unlike Cell, logs a missing row, so it suits callers that expect the row to be there.
const ZebDataTable::Row* ZebDataManager::GetRow(const std::string& table, const std::string& id) {
    const ZebDataTable* loaded = Load(table);
    const ZebDataTable::Row* row = loaded ? loaded->FindRow(id) : nullptr;
    if (!row)
        engine::Log::Error("table error when GetRow", table, ",", id);
    return row;
}

// A missing cell gives 0 without a lookup error. A cell that is there but can't become an int32 is
// logged and gives the smallest int32, so callers can tell the two apart.
std::int32_t ZebDataManager::GetInt(const std::string& table, const std::string& id,
                                    const std::string& key) {
    const nlohmann::json* cell = Cell(table, id, key);
    if (!cell)
        return 0;
    std::optional<double> value;
    // Every kind of cell goes through double, which holds each int32 exactly. Booleans become 1 or
    // 0, and texts must pass ParseNumber.
    if (cell->is_number_integer() || cell->is_number_float())
        value = cell->get<double>();
    else if (cell->is_boolean())
        value = cell->get<bool>() ? 1 : 0;
    else if (cell->is_string())
        value = ParseNumber(cell->get<std::string>());
    if (value) {
        // 2.5 becomes 2 and 3.5 becomes 4.
        double rounded = std::nearbyint(*value);  // the default rounding: halves to even
        // Checked before the cast, since converting a double outside the int32 range is undefined.
        // NaN fails both comparisons and ends in the error below, as does 1e10.
        if (rounded >= std::numeric_limits<std::int32_t>::min() &&
            rounded <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(rounded);
    }
    LookupError("table error when GetInt", table, id, key);
    return std::numeric_limits<std::int32_t>::min();
}

// Follows GetInt, with 0 for a missing cell and the lowest float for an unreadable one, but a
// boolean counts as unreadable here.
float ZebDataManager::GetFloat(const std::string& table, const std::string& id,
                               const std::string& key) {
    const nlohmann::json* cell = Cell(table, id, key);
    if (!cell)
        return 0;
    if (cell->is_number())
        return cell->get<float>();
    if (cell->is_string())
        if (auto value = ParseNumber(cell->get<std::string>()))
            return static_cast<float>(*value);
    LookupError("table error when GetFloat", table, id, key);
    return std::numeric_limits<float>::lowest();
}

// An empty result can mean a missing cell, which is logged, or a cell whose text is empty, which
// isn't.
std::string ZebDataManager::GetString(const std::string& table, const std::string& id,
                                      const std::string& key) {
    const nlohmann::json* cell = Cell(table, id, key);
    if (!cell) {
        LookupError("table error when GetString", table, id, key);
        return {};
    }
    return ZebJsonHelper::TextOf(*cell);
}

// Returns a copy, so the caller may change it without touching the loaded table. An empty array is
// a valid result; nullopt means that the cell is missing or not an array.
std::optional<nlohmann::json> ZebDataManager::GetList(const std::string& table,
                                                      const std::string& id,
                                                      const std::string& key) {
    const nlohmann::json* cell = Cell(table, id, key);
    if (!cell || !cell->is_array()) {
        LookupError("table error when GetList", table, id, key);
        return std::nullopt;
    }
    return *cell;
}

std::optional<nlohmann::json> ZebDataManager::GetDict(const std::string& table,
                                                      const std::string& id,
                                                      const std::string& key) {
    const nlohmann::json* cell = Cell(table, id, key);
    // An array is refused here, just as GetList refuses an object.
    if (!cell || !cell->is_object()) {
        LookupError("table error when GetDict", table, id, key);
        return std::nullopt;
    }
    return *cell;
}

}  // namespace cardmath
