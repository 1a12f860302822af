#include "account/OruAssetManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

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

engine::GameObject* OruAssetManager::InstanceView(engine::GameObject* transParent,
                                                  const std::string& strPath,
                                                  const std::string& strName) {
    if (!transParent)
        return nullptr;
    for (const auto& child : transParent->children()) {
        if (child->name() == strName && !child->isDestroying()) {
            engine::Log::Info("view exist");
            return child.get();
        }
    }
    engine::GameObject* view = engine::Resources::Instantiate(strPath + strName, transParent);
    if (view)
        view->set_name(strName);
    return view;
}

}  // namespace Nodo
