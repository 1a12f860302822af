#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace cardmath {

// Screen objects from templates (the engine's prefabs), for the account screens.
class OruAssetManager {
public:
    // The child `strName` of transParent; made from the template strPath + strName when there
    // is none yet (an existing one is returned unchanged, logged as "view exist"). Null when
    // the template is missing.
    static engine::GameObject* InstanceView(engine::GameObject* transParent,
                                            const std::string& strPath, const std::string& strName);
};

}  // namespace cardmath
