#pragma once

#include <filesystem>
#include <vector>

namespace engine {

// The ordered folders that resources are looked up in. By default the source asset folder,
// then the generated one (build/assets); $CARDMATH_ASSETS (colon-separated) replaces both.
class ResourceRoots {
public:
    static const std::vector<std::filesystem::path>& Get();
    // Replaces the list (tests, tools); Reset goes back to the defaults.
    static void Set(std::vector<std::filesystem::path> roots);
    static void Reset();
    // The default list, read from the environment now.
    static std::vector<std::filesystem::path> Defaults();
};

}  // namespace engine
