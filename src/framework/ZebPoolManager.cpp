/*
 * Recycles game objects per asset path through first-in, first-out queues. Put parks a copy,
 * inactive, under the manager and arms a timer; Get takes the oldest usable copy or instantiates a
 * new one. Each timer ends in KillOne, which works on the queue's front rather than on a
 * particular copy.
 */
#include "ZebPoolManager.h"

#include "ZebAssetManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace cardmath {

engine::GameObject* ZebPoolManager::Get(const std::string& path) {
    auto& queue = m_pool[path];
    while (!queue.empty()) {
        engine::Ref<engine::GameObject> entry = queue.front();
        queue.pop_front();
        // Entries whose object is gone or being destroyed are discarded here, so the loop goes on
        // until a usable copy turns up or the queue is empty.
        if (entry && !entry->isDestroying()) {
            entry->SetActive(true);
            return entry.get();
        }
    }
    auto asset = ZebAssetManager::SyncLoad(path);
    engine::GameObject* copy = asset ? asset->Instantiate(nullptr) : nullptr;
    if (!copy)
        engine::Log::Error("bad asset _path:", path);
    return copy;
}

void ZebPoolManager::Put(const std::string& path, engine::GameObject* tr, float lifeTime,
                         int maxCount) {
    if (!tr)
        return;
    auto& queue = m_pool[path];
    if (static_cast<int>(queue.size()) >= maxCount)
        engine::GameObject::Destroy(tr);  // still queued; Get skips it as gone
    queue.emplace_back(tr);
    tr->SetParent(gameObject());
    tr->SetActive(false);
    // The timer captures the path, not the object, so it may expire an older copy than the one
    // just put.
    RunLater(lifeTime, [this, path] { KillOne(path); });
}

void ZebPoolManager::KillOne(const std::string& path) {
    auto it = m_pool.find(path);
    // Get or Clear may have emptied the queue before the timer fires, so finding nothing is
    // normal.
    if (it == m_pool.end() || it->second.empty())
        return;
    engine::Ref<engine::GameObject> oldest = it->second.front();
    it->second.pop_front();
    if (oldest)
        engine::GameObject::Destroy(oldest.get());
}

void ZebPoolManager::Clear() {
    for (auto& [path, queue] : m_pool)
        for (auto& entry : queue)
            if (entry)
                engine::GameObject::Destroy(entry.get());
    m_pool.clear();
}

std::size_t ZebPoolManager::idleCount(const std::string& path) const {
    auto it = m_pool.find(path);
    if (it == m_pool.end())
        return 0;
    // Counts only usable copies, so the result can be below the queue's length.
    std::size_t live = 0;
    for (const auto& entry : it->second)
        live += entry && !entry->isDestroying() ? 1 : 0;
    return live;
}

}  // namespace cardmath
