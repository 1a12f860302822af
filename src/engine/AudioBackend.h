#pragma once

#include <cstdint>
#include <map>

namespace engine {

class AudioClip;

// Whether a voice plays once or over and over until stopped.
enum class Looping { Once, Repeat };

// What the engine asks of the sound system. A voice is one playing sound. The SDL platform
// implements it with a mixer; the null backend plays silence for the clip's length.
class AudioBackend {
public:
    using VoiceId = std::uint64_t;

    virtual ~AudioBackend() = default;
    // Starts the clip (loading clip.file() on first use); 0 when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, float volume, Looping looping) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Holds a voice where it is (it is not playing meanwhile) and lets it go on. The defaults
    // do nothing, for backends that cannot pause.
    virtual void Pause(VoiceId /*voice*/) {}
    virtual void Resume(VoiceId /*voice*/) {}
    // Called once a frame with the unscaled time.
    virtual void Update(double /*unscaledTime*/) {}
};

// Plays nothing, but a voice "plays" for its clip's length (looping ones until stopped), so
// code that waits for a sound to end behaves as with real sound.
class NullAudioBackend final : public AudioBackend {
public:
    VoiceId Play(const AudioClip& clip, float volume, Looping looping) override;
    void Stop(VoiceId voice) override { m_voices.erase(voice); }
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Update(double unscaledTime) override;
    std::size_t voiceCount() const { return m_voices.size(); }
    // The volume a voice plays at (0 when it is not playing).
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        double start;
        double length;
        bool loop;
        float volume;
        bool paused = false;
        double pausedAt = 0;
        double Elapsed(double now) const { return (paused ? pausedAt : now) - start; }
    };
    std::map<VoiceId, Voice> m_voices;
    VoiceId m_next = 0;
    double m_now = 0;
};

}  // namespace engine
