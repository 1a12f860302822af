/*
 * Connects the table readers to the engine: fetches a table's text from the resources and reports
 * table problems to the error log.
 */
#include "content/TableJson.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace cardmath::table {

std::optional<std::string> ReadResourceText(const std::string& path) {
    auto asset = engine::Resources::LoadText(path);
    if (!asset)
        return std::nullopt;
    return asset->text;
}

void LogTableProblem(const std::string& source, const std::string& problem) {
    engine::Log::Error("Content table ", source, " ", problem);
}

}  // namespace cardmath::table
