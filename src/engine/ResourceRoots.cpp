/*
 * Keeps one process-wide list of folders, filled on the first read and then reused. A change to
 * the environment variable therefore shows only after Reset has emptied the list.
 */
#include "ResourceRoots.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {

namespace {
// An empty optional means "not worked out yet", which differs from an empty list: after Set({})
// Get returns no folders and does not fall back to the defaults.
std::optional<std::vector<std::filesystem::path>>& Current() {
    static std::optional<std::vector<std::filesystem::path>> roots;
    return roots;
}
}  // namespace

std::vector<std::filesystem::path> ResourceRoots::Defaults() {
    std::vector<std::filesystem::path> roots;
    const char* env = std::getenv("CARDMATH_ASSETS");
    if (env && *env) {
        std::string list(env);
        std::size_t start = 0;
        // The bound includes size(): for "a:" start becomes 2, find gives npos, and the empty last
        // piece is skipped.
        while (start <= list.size()) {
            const auto end = list.find(':', start);
            const auto piece = list.substr(start, end == std::string::npos ? end : end - start);
            if (!piece.empty())
                roots.emplace_back(piece);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return roots;
    }
    roots.emplace_back(CARDMATH_SOURCE_ASSETS);
    roots.emplace_back(CARDMATH_GENERATED_ASSETS);
    return roots;
}

const std::vector<std::filesystem::path>& ResourceRoots::Get() {
    auto& roots = Current();
    if (!roots)
        roots = Defaults();
    return *roots;
}

void ResourceRoots::Set(std::vector<std::filesystem::path> roots) {
    Current() = std::move(roots);
}

void ResourceRoots::Reset() {
    Current().reset();
}

}  // namespace engine
