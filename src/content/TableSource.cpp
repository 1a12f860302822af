#include "content/TableJson.h"

#include "engine/Log.h"
#include "engine/ResourceRoots.h"

#include <fstream>
#include <sstream>

namespace cardmath::table {

// FIXME: switch to the engine's resource loader once it reads text assets; until then the
// tables are found the same way, in the resource roots in order, as <path>.json.
std::optional<std::string> ReadResourceText(const std::string& path) {
    for (const auto& root : engine::ResourceRoots::Get()) {
        std::ifstream in(root / (path + ".json"), std::ios::binary);
        if (!in)
            continue;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

void LogTableProblem(const std::string& source, const std::string& problem) {
    engine::Log::Error("Content table ", source, " ", problem);
}

}  // namespace cardmath::table
