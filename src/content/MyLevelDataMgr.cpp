/*
 * Keeps the first instance to wake and destroys the object of a later one; OnDestroy clears
 * s_instance only for its holder.
 */
#include "content/MyLevelDataMgr.h"

#include "engine/GameObject.h"

namespace cardmath {

void MyLevelDataMgr::Awake() {
    if (s_instance && s_instance != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    s_instance = this;
    // Climbs to the topmost ancestor so the whole tree is kept.
    engine::GameObject* root = gameObject();
    while (root->parent())
        root = root->parent();
    engine::GameObject::DontDestroyOnLoad(root);
}

void MyLevelDataMgr::OnDestroy() {
    if (s_instance == this)
        s_instance = nullptr;
}

}  // namespace cardmath
