/*
 * Spawns effects either as fresh copies of a loaded asset or as objects borrowed from the pool.
 * The two Create methods hand the copy to the engine's delayed Destroy, and a duration of zero or
 * below leaves it with no timed removal. PlayEffectFromPool instead schedules a return to the pool
 * and so needs a positive time. A null result means that no object could be obtained.
 */
#include "ZebEffectManager.h"

#include "ZebAssetManager.h"
#include "ZebPoolManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace cardmath {

engine::GameObject* ZebEffectManager::CreateToLocation(engine::GameObject* location,
                                                       const std::string& path, float duration) {
    auto asset = ZebAssetManager::SyncLoad(path);
    engine::GameObject* copy = asset ? asset->Instantiate(nullptr) : nullptr;
    if (!copy) {
        engine::Log::Error("bad effect _path when create to location:", path);
        return nullptr;
    }
    if (location) {
        copy->transform().set_position(location->transform().position());
        // The copy was made without a parent, so its local angles act as world angles; just the z
        // turn is taken over.
        copy->transform().set_localEulerAngles({0, 0, location->transform().worldRotationZ()});
    }
    if (duration > 0)
        engine::GameObject::Destroy(copy, duration);
    return copy;
}

engine::GameObject* ZebEffectManager::CreateToParent(engine::GameObject* parent,
                                                     const std::string& path, float duration) {
    auto asset = ZebAssetManager::SyncLoad(path);
    engine::GameObject* copy = asset ? asset->Instantiate(parent) : nullptr;
    if (!copy) {
        engine::Log::Error("bad effect _path when create to parent:", path);
        return nullptr;
    }
    copy->transform().set_localPosition({0, 0, 0});
    float parentRotation = parent ? parent->transform().worldRotationZ() : 0;
    // Cancels the parent's turn: under a parent at 30 degrees the copy gets -30 locally and
    // appears upright in the world.
    copy->transform().set_localEulerAngles({0, 0, -parentRotation});
    copy->transform().set_localScale({1, 1, 1});
    if (duration > 0)
        engine::GameObject::Destroy(copy, duration);
    return copy;
}

engine::GameObject* ZebEffectManager::PlayEffectFromPool(const std::string& path,
                                                         engine::GameObject* parent,
                                                         engine::Vec3 pos,
                                                         engine::Vec3 localRotation,
                                                         float recycleTime, bool isLocal) {
    ZebPoolManager* pool = ZebPoolManager::Instance();
    if (!pool) {
        engine::Log::Error("pool manager has not inited ", path);
        return nullptr;
    }
    engine::GameObject* effect = pool->Get(path);
    if (!effect)
        return nullptr;
    if (isLocal && parent) {
        // set_position below takes world coordinates, so a parent-local point is converted first.
        // The conversion covers x and y; z passes through unchanged.
        engine::Vec2 world = parent->transform().TransformPoint({pos.x, pos.y});
        pos = {world.x, world.y, pos.z};
    }
    // The parent is set before the rest because scale and angles are local to it.
    effect->SetParent(parent);
    effect->transform().set_localScale({1, 1, 1});
    effect->transform().set_position(pos);
    effect->transform().set_localEulerAngles(localRotation);
    effect->SetActive(true);
    if (recycleTime <= 0) {
        engine::Log::Error("effect pool recycle time < 0", path);
        recycleTime = 0.5f;
    }
    // The effect or the pool may be gone when the delay ends, so the step holds a checked
    // reference instead of a raw pointer and looks the pool up again.
    engine::Ref<engine::GameObject> ref(effect);
    RunLater(recycleTime, [ref, path] {
        if (ZebPoolManager* live = ZebPoolManager::Instance(); live && ref)
            live->Put(path, ref.get(), 10, 5);
    });
    return effect;
}

}  // namespace cardmath
