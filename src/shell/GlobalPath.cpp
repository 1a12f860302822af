/*
 * Joins the engine's data folders with fixed parts; both results end in a slash, ready for a name.
 */
#include "shell/GlobalPath.h"

#include "engine/Application.h"

namespace cardmath {

std::string GlobalPath::PathURL() {
    return "jar:file://" + engine::Application::dataPath() + "!/assets/";
}

std::string GlobalPath::LocalAssetPath() {
    return engine::Application::persistentDataPath() + "/DUZuzedEdeveData/";
}

}  // namespace cardmath
