#include "account/OruAssetManager.h"

#include "engine/Application.h"

namespace Nodo {

std::string OruAssetManager::LocalRoot() {
    if (!strLocalPath.empty())
        return strLocalPath;
    return engine::Application::persistentDataPath() + "/";
}

void OruAssetManager::Awake() {
    if (isDuplicate())
        return;
    strLocalPath = engine::Application::persistentDataPath() + "/";
    CreateDirectory(strLocalPath);
}

void OruAssetManager::OnDestroy() {
    // The next instance (a new engine run) takes the data folder of its own time.
    if (Instance() == this)
        strLocalPath.clear();
}

}  // namespace Nodo
