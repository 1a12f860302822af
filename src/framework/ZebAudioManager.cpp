/*
 * Plays clips by adding an AudioSource to the parent, or to the manager's own object when there is
 * none, once the asset manager delivers the clip. Play is the common path for single sounds, and
 * its time argument decides when the source is removed. PlayOnce counts a play in m_limitTable
 * before calling Play, and Release takes it back when the play ends or fails. PlayLettersAndWord
 * has its own path, with delays that line the clips up.
 */
#include "ZebAudioManager.h"

#include <memory>

#include "ZebAssetManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace cardmath {

void ZebAudioManager::Play(const std::string& path, bool loop, float time,
                           engine::GameObject* parent, SourceCallback callback) {
    engine::Ref<engine::GameObject> parentRef(parent);
    // Kept apart from the reference, which can't tell "no parent given" from "parent destroyed
    // while loading". The first plays on the manager's object, the second drops the sound.
    const bool hasParent = parent != nullptr;
    auto arrived = [this, path, loop, time, parentRef, hasParent, callback](
                       std::shared_ptr<const ZebAsset> asset, const std::any&) {
        if (!asset || !asset->clip) {
            engine::Log::Error("bad audio:", path);
            Release(path);
            return;
        }
        if (hasParent && !parentRef) {
            Release(path);
            return;
        }
        engine::GameObject* host = hasParent ? parentRef.get() : gameObject();
        auto* source = host->AddComponent<engine::AudioSource>();
        source->set_clip(asset->clip);
        source->set_loop(loop);
        source->Play();
        callback(source);
        // The source stays and no timer is set.
        if (time <= FOREVER_TIME)
            return;
        // A time of 2.5 removes the source after 2.5; 0 or -0.5 removes it after the clip's own
        // length.
        float length = time <= ONE_SHOT_TIME ? asset->clip->length() : time;
        engine::Ref<engine::AudioSource> sourceRef(source);
        RunLater(length, [this, path, sourceRef] {
            // Done even if the source is already gone, so that its place under the cap is freed.
            Release(path);
            if (sourceRef)
                engine::GameObject::Destroy(sourceRef.get());
        });
    };
    ZebAssetManager::LoadAsync(path, engine::Bind(this, arrived));
}

// A path without an entry is ignored, as when a sound was started by PlayLoop and PlayOnce has
// counted nothing for it. The entry is erased at zero, so the table holds just the paths in use.
void ZebAudioManager::Release(const std::string& path) {
    auto it = m_limitTable.find(path);
    if (it == m_limitTable.end())
        return;
    if (--it->second <= 0)
        m_limitTable.erase(it);
}

void ZebAudioManager::PlayOnce(const std::string& path, int maxCount, engine::GameObject* parent,
                               SourceCallback callback) {
    // Creates the entry at 0 when the path is new. If maxCount is 0 or less, that fresh entry is
    // erased again before returning.
    int& count = m_limitTable[path];
    if (count >= maxCount) {
        if (count == 0)
            m_limitTable.erase(path);
        return;
    }
    // Counted before the clip has loaded, so several calls in one frame can't pass the cap
    // together.
    ++count;
    Play(path, false, 0, parent, std::move(callback));
}

void ZebAudioManager::PlayLoop(const std::string& path, engine::GameObject* parent) {
    // -2 is below FOREVER_TIME, so Play sets no timer for the source.
    Play(path, true, -2, parent);
}

void ZebAudioManager::PlayDuration(const std::string& path, float time, bool loop,
                                   engine::GameObject* parent) {
    Play(path, loop, time, parent);
}

void ZebAudioManager::PlayLettersAndWord(const std::vector<std::string>& letterAndwordPaths,
                                         engine::GameObject* parent, DoneCallback callback) {
    struct Sequence {
        float offset = 0;
        std::size_t finished = 0;
        std::size_t total = 0;
        DoneCallback callback;
    };
    // Shared by the callbacks of all the clips, which run after this method has returned.
    auto sequence = std::make_shared<Sequence>();
    sequence->total = letterAndwordPaths.size();
    sequence->callback = std::move(callback);
    engine::Ref<engine::GameObject> parentRef(parent);
    const bool hasParent = parent != nullptr;
    for (const std::string& path : letterAndwordPaths) {
        auto arrived = [this, path, sequence, parentRef, hasParent](
                           std::shared_ptr<const ZebAsset> asset, const std::any&) {
            if (!asset || !asset->clip) {
                engine::Log::Error("bad audio:", path);
                return;
            }
            if (hasParent && !parentRef)
                return;
            engine::GameObject* host = hasParent ? parentRef.get() : gameObject();
            auto* source = host->AddComponent<engine::AudioSource>();
            source->set_clip(asset->clip);
            source->set_loop(false);
            engine::Ref<engine::AudioSource> sourceRef(source);
            float length = asset->clip->length();
            // The clip waits for the lengths of those that arrived before it: clips of 0.5, 0.7
            // and 0.4 arriving in one frame start after 0, 0.5 and 1.2. The delay counts from the
            // clip's own arrival.
            RunLater(sequence->offset, [this, sourceRef, sequence, length] {
                if (!sourceRef)
                    return;
                sourceRef->Play();
                RunLater(length, [sourceRef, sequence] {
                    if (sourceRef)
                        engine::GameObject::Destroy(sourceRef.get());
                    // total includes every path, so a missing clip, a lost parent or a source
                    // destroyed before its start keeps the count short and the callback unsent. A
                    // source destroyed while playing still counts.
                    if (++sequence->finished == sequence->total)
                        sequence->callback();
                });
            });
            sequence->offset += length;
        };
        ZebAssetManager::LoadAsync(path, engine::Bind(this, arrived));
    }
}

// Destroys the sources on the manager's own object and forgets the counts; a Release that comes
// later for a forgotten path does nothing.
void ZebAudioManager::Clear() {
    for (auto* source : gameObject()->GetComponents<engine::AudioSource>())
        engine::GameObject::Destroy(source);
    m_limitTable.clear();
}

int ZebAudioManager::limitCount(const std::string& path) const {
    auto it = m_limitTable.find(path);
    return it == m_limitTable.end() ? 0 : it->second;
}

}  // namespace cardmath
