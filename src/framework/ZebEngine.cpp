#include "ZebEngine.h"

#include "ZebAssetManager.h"
#include "ZebUIManager.h"
#include "engine/Screen.h"

namespace cardmath {

void ZebEngine::Awake() {
    engine::Screen::set_keepAwake(true);
    // A second engine's managers stand down with it.
    InitManagers();
}

void ZebEngine::InitManagers() {
    AddManager<ZebAssetManager>();
    AddManager<ZebUIManager>();
}

}  // namespace cardmath
