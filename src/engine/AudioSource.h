#pragma once

#include <memory>

#include "AudioBackend.h"
#include "Component.h"

namespace engine {

class AudioClip;

// Plays a clip through the engine's audio backend. Disabling or destroying the source stops
// it.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    void set_clip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    float volume() const { return m_volume; }
    void set_volume(float volume);
    bool loop() const { return m_loop; }
    void set_loop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    void set_mute(bool mute);
    bool playOnAwake() const { return m_playOnAwake; }
    void set_playOnAwake(bool play) { m_playOnAwake = play; }

    // Plays the clip from the start (stopping what this source played before).
    void Play();
    void Stop();
    // Holds the sound where it is; UnPause lets it go on (isPlaying is false meanwhile).
    void Pause();
    void UnPause();
    bool isPaused() const { return m_paused; }
    bool isPlaying() const;
    // Plays another clip over this one, without stopping or tracking it.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    float EffectiveVolume() const { return m_mute ? 0.0f : m_volume; }

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = false;
    AudioBackend::VoiceId m_voice = 0;
    bool m_paused = false;
};

}  // namespace engine
