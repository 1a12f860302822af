#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "AnimationClip.h"
#include "Component.h"
#include "Event.h"

namespace engine {

// Plays named clips on the parts of its object (a small rig of child objects): one clip at a
// time, once or looping, on scaled time. A clip that ends holds its last values; Stop puts
// every part a clip has driven back in its set-up pose (as it stood when the clip was added).
class Animation : public Component {
public:
    // Adds (or replaces) a clip and records the set-up pose of the parts it drives.
    void AddClip(AnimationClip clip);
    bool HasClip(const std::string& name) const;
    const AnimationClip* GetClip(const std::string& name) const;

    // Plays the clip from its start, replacing what was playing. False (and nothing changes)
    // when there is no clip of that name.
    bool Play(const std::string& name, bool loop = false);
    // Stops and restores the set-up pose.
    void Stop();
    // Stops where it is (parts keep their current values).
    void Pause() { m_playing = false; }

    bool isPlaying() const { return m_playing; }
    bool IsPlaying(const std::string& name) const { return m_playing && m_current == name; }
    // The clip last played ("" when none or after Stop), and its time in seconds.
    const std::string& clipName() const { return m_current; }
    float time() const { return m_time; }
    bool looping() const { return m_loop; }

    // A clip played once has reached its end (its name).
    Event<std::string>& onFinished() { return m_onFinished; }

    // Applies the current clip at a time (seconds); Update calls it.
    void Sample(float time);

protected:
    void Update() override;

private:
    using PartKey = std::pair<std::string, AnimatedProperty>;

    std::map<std::string, AnimationClip> m_clips;
    std::map<PartKey, Vec3> m_setupPose;
    std::string m_current;
    float m_time = 0;
    bool m_loop = false;
    bool m_playing = false;
    Event<std::string> m_onFinished;
};

}  // namespace engine
