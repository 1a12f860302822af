/*
 * Builds the utility layer's kept manager objects in one pass at wake: asset, network, utility,
 * then log. The search by name before each creation keeps a second run, after a scene load, from
 * doubling them.
 */
#include "account/OruInitManager.h"

#include "account/LogManager.h"
#include "account/OruAssetManager.h"
#include "account/OruNetWorkManager.h"
#include "engine/GameObject.h"

namespace Nodo {

namespace {

engine::GameObject* MakeKept(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    engine::GameObject::DontDestroyOnLoad(object);
    return object;
}

}  // namespace

void OruInitManager::Awake() {
    using engine::GameObject;
    if (bOruAssetManager && !GameObject::FindByName("OruAssetManager"))
        MakeKept("OruAssetManager")->AddComponent<OruAssetManager>();
    // Ensure names its object and keeps it across loads itself, so MakeKept is not needed here.
    if (bOruNetWorkManager && !GameObject::FindByName("OruNetWorkManager"))
        OruNetWorkManager::Ensure();
    // The utility manager's operations are static; its object marks that the layer is up.
    if (bOruUtilManager && !GameObject::FindByName("OruUtilManager"))
        MakeKept("OruUtilManager");
    if (bLogManager && !GameObject::FindByName("LogManager"))
        MakeKept("LogManager")->AddComponent<LogManager>();
    GameObject::Destroy(gameObject());
}

}  // namespace Nodo
