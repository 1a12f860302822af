#pragma once

#include <string>

namespace engine {

// A registered scene: its build index and name.
struct Scene {
    int buildIndex = -1;
    std::string name;

    bool isValid() const { return buildIndex >= 0; }
    bool operator==(const Scene&) const = default;
};

}  // namespace engine
