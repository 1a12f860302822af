/*
 * Simulates playback with timestamps alone: a voice stores its start time and length, and whether
 * it plays is worked out from the time last passed to Update. Ids count up from 1, leaving 0 for
 * no voice. Calls with an unknown or ended id change nothing.
 */
#include "AudioBackend.h"

#include "AudioClip.h"

namespace engine {

AudioBackend::VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, Looping looping) {
    m_voices[++m_next] = Voice{m_now, clip.lengthAsDouble(), looping == Looping::Repeat, volume};
    return m_next;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end())
        it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || it->second.paused)
        return false;
    return it->second.loop || it->second.Elapsed(m_now) < it->second.length;
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end() && !it->second.paused) {
        it->second.paused = true;
        it->second.pausedAt = m_now;
    }
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (auto it = m_voices.find(voice); it != m_voices.end() && it->second.paused) {
        it->second.paused = false;
        // Moves the start on by the time spent paused, so that time does not count as played:
        // start 10, paused at 12 and resumed at 15 gives start 13, with 2 seconds elapsed as
        // before.
        it->second.start += m_now - it->second.pausedAt;
    }
}

void NullAudioBackend::Update(double unscaledTime) {
    m_now = unscaledTime;
    std::erase_if(m_voices, [&](const auto& v) {
        return !v.second.loop && !v.second.paused && v.second.Elapsed(m_now) >= v.second.length;
    });
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
