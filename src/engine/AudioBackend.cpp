#include "AudioBackend.h"

#include "AudioClip.h"

namespace engine {

AudioBackend::VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    m_voices[++m_next] = Voice{m_now, clip.lengthAsDouble(), loop, volume};
    return m_next;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end())
        it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() &&
           (it->second.loop || m_now - it->second.start < it->second.length);
}

void NullAudioBackend::Update(double unscaledTime) {
    m_now = unscaledTime;
    std::erase_if(m_voices, [&](const auto& v) {
        return !v.second.loop && m_now - v.second.start >= v.second.length;
    });
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
