#include "account/OruAssetManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace cardmath {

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

}  // namespace cardmath
