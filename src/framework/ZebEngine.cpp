#include "ZebEngine.h"

#include "ZebAssetManager.h"
#include "ZebUIManager.h"
#include "engine/Screen.h"

namespace cardmath {

void ZebEngine::Awake() {
    if (!s_instance) {
        if (!gameObject()->parent())
            engine::GameObject::DontDestroyOnLoad(gameObject());
        s_instance = this;
    } else {
        engine::GameObject::Destroy(gameObject());
    }
    engine::Screen::set_keepAwake(true);
    InitManagers();
}

void ZebEngine::InitManagers() {
    AddManager<ZebAssetManager>();
    AddManager<ZebUIManager>();
}

}  // namespace cardmath
