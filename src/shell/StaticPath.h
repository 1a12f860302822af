#pragma once

#include <string>

namespace cardmath {

// Paths of the animal pictures and temporary assets.
struct StaticPath {
    // The persistent data folder + "/CommonAnimals/"
    static std::string LocalAssetPath();
    // The persistent data folder + "Temp" (no separator between the two).
    static std::string TempAssetPath();
};

}  // namespace cardmath
