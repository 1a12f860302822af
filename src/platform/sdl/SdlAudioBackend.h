#pragma once

#include <unordered_map>

#include "engine/AudioBackend.h"

namespace cardmath::sdl {

class SdlAudio;

// The engine's audio backend on SDL_mixer. A voice is a mixer channel for as long as its
// sound plays; once the channel is reused the old voice reads as stopped.
class SdlAudioBackend final : public engine::AudioBackend {
public:
    explicit SdlAudioBackend(SdlAudio& audio);

    VoiceId Play(const engine::AudioClip& clip, float volume, engine::Looping looping) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;

private:
    // The channel of a voice still in charge of it, or -1.
    int ChannelOf(VoiceId voice) const;

    SdlAudio& m_audio;
    std::unordered_map<VoiceId, int> m_channels;
    std::unordered_map<int, VoiceId> m_owners;
    VoiceId m_next = 0;
};

}  // namespace cardmath::sdl
