/*
 * Drives the parts of a rig from keyed clips. AddClip stores a clip and notes how its parts stood,
 * Play selects it and applies its first frame, and Update moves the time on and passes it to
 * Sample, which writes the values to the parts. Stop uses the noted poses to undo what the clips
 * did. Parts are looked up by path at each use, so one that has gone is simply passed over.
 */
#include "Animation.h"

#include <cmath>

#include "GameObject.h"
#include "Log.h"
#include "Time.h"

namespace engine {

namespace {

GameObject* Part(GameObject* root, const std::string& path) {
    return path.empty() ? root : root->Find(path);
}

Vec3 Read(const GameObject& part, AnimatedProperty property) {
    const Transform& t = part.transform();
    switch (property) {
        case AnimatedProperty::LocalPosition:
            return t.localPosition();
        case AnimatedProperty::LocalScale:
            return t.localScale();
        case AnimatedProperty::LocalEulerAngles:
            return t.localEulerAngles();
    }
    return {};
}

void Write(GameObject& part, AnimatedProperty property, Vec3 value) {
    Transform& t = part.transform();
    switch (property) {
        case AnimatedProperty::LocalPosition:
            t.set_localPosition(value);
            break;
        case AnimatedProperty::LocalScale:
            t.set_localScale(value);
            break;
        case AnimatedProperty::LocalEulerAngles:
            t.set_localEulerAngles(value);
            break;
    }
}

}  // namespace

void Animation::AddClip(AnimationClip clip) {
    for (const AnimationTrack& track : clip.tracks) {
        GameObject* part = Part(gameObject(), track.path);
        if (!part) {
            Log::Warning("Animation ", gameObject()->name(), ": clip ", clip.name,
                         " drives a missing part ", track.path);
            continue;
        }
        // Keeps the first pose recorded for a part and property. A clip added later, while another
        // has already moved the part, therefore doesn't turn a half-played pose into the set-up
        // pose.
        m_setupPose.try_emplace({track.path, track.property}, Read(*part, track.property));
    }
    // Copied first, because the clip that holds the name is moved from in the next statement.
    std::string name = clip.name;
    m_clips[name] = std::move(clip);
}

bool Animation::HasClip(const std::string& name) const {
    return m_clips.count(name) > 0;
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : &it->second;
}

// Applies time 0 at once, so the pose doesn't wait for the next Update. Parts that only the
// previous clip drove keep their last values.
bool Animation::Play(const std::string& name, bool loop) {
    if (!HasClip(name))
        return false;
    m_current = name;
    m_loop = loop;
    m_playing = true;
    Sample(0);
    return true;
}

void Animation::Stop() {
    m_playing = false;
    m_current.clear();
    m_time = 0;
    for (const auto& [key, value] : m_setupPose)
        if (GameObject* part = Part(gameObject(), key.first))
            Write(*part, key.second, value);
}

void Animation::Sample(float time) {
    m_time = time;
    const AnimationClip* clip = GetClip(m_current);
    if (!clip)
        return;
    for (const AnimationTrack& track : clip->tracks)
        if (GameObject* part = Part(gameObject(), track.path))
            Write(*part, track.property, track.Sample(time));
}

void Animation::Update() {
    if (!m_playing)
        return;
    const AnimationClip* clip = GetClip(m_current);
    if (!clip) {
        m_playing = false;
        return;
    }
    float t = m_time + Time::deltaTime();
    if (t < clip->length) {
        Sample(t);
        return;
    }
    // Carries the overshoot into the next round: a 2 s clip reaching 2.1 s goes on at 0.1 s. A
    // clip of length 0 can't loop, as fmod by zero gives no number, and ends below instead.
    if (m_loop && clip->length > 0) {
        Sample(std::fmod(t, clip->length));
        return;
    }
    Sample(clip->length);
    // Cleared before the event, so a listener that plays another clip leaves that one running.
    m_playing = false;
    m_onFinished.Invoke(m_current);
}

}  // namespace engine
