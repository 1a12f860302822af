#pragma once

#include <map>
#include <string>
#include <vector>

#include "ZebManager.h"
#include "engine/Callback.h"

namespace engine {
class AudioSource;
}

namespace cardmath {

// Plays clips on temporary audio sources, with a cap on simultaneous plays of one clip and a
// player of clip sequences.
class ZebAudioManager : public ZebManagerOf<ZebAudioManager> {
public:
    static constexpr const char* className = "ZebAudioManager";
    static constexpr float FOREVER_TIME = -1;  // at or below: the source stays until Clear
    static constexpr float ONE_SHOT_TIME = 0;  // at or below (above -1): the clip's length

    using SourceCallback = engine::Callback<void(engine::AudioSource*)>;
    using DoneCallback = engine::Callback<void()>;

    void Play(const std::string& path, bool loop, float time, engine::GameObject* parent,
              SourceCallback callback = {});
    // At most maxCount plays of one clip started this way run at once.
    void PlayOnce(const std::string& path, int maxCount, engine::GameObject* parent,
                  SourceCallback callback = {});
    void PlayLoop(const std::string& path, engine::GameObject* parent);
    void PlayDuration(const std::string& path, float time, bool loop, engine::GameObject* parent);
    // Plays the clips one after another; callback after the last one ends (never when one of
    // them is missing).
    void PlayLettersAndWord(const std::vector<std::string>& letterAndwordPaths,
                            engine::GameObject* parent, DoneCallback callback = {});
    void Clear() override;

    int limitCount(const std::string& path) const;

private:
    void Release(const std::string& path);

    std::map<std::string, int> m_limitTable;
};

}  // namespace cardmath
