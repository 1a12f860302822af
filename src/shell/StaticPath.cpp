/*
 * Appends fixed names to the persistent data folder; only the first result ends in a slash.
 */
#include "shell/StaticPath.h"

#include "engine/Application.h"

namespace cardmath {

std::string StaticPath::LocalAssetPath() {
    return engine::Application::persistentDataPath() + "/CommonAnimals/";
}

std::string StaticPath::TempAssetPath() {
    return engine::Application::persistentDataPath() + "Temp";
}

}  // namespace cardmath
