/*
 * Gives each started sound its own voice number, because mixer channels are reused. Play records
 * the pairing in both m_channels and m_owners, and every control call goes through ChannelOf, so
 * an old voice cannot affect a newer sound on the same channel. The two maps must change together.
 */
#include "SdlAudioBackend.h"

#include "SdlAudio.h"
#include "engine/AudioClip.h"

namespace cardmath::sdl {

SdlAudioBackend::SdlAudioBackend(SdlAudio& audio) : m_audio(audio) {}

engine::AudioBackend::VoiceId SdlAudioBackend::Play(const engine::AudioClip& clip, float volume,
                                                    engine::Looping looping) {
    const SdlClip* loaded = m_audio.Load(clip.file().empty() ? clip.name() : clip.file());
    if (!loaded)
        return 0;
    int channel = m_audio.Play(*loaded, volume, looping);
    if (channel < 0)
        return 0;
    VoiceId voice = ++m_next;
    // The channel's previous voice (if any) has ended: forget it.
    if (auto it = m_owners.find(channel); it != m_owners.end())
        m_channels.erase(it->second);
    m_owners[channel] = voice;
    m_channels[voice] = channel;
    return voice;
}

// If voice 5 ends on channel 2 and voice 6 starts there, 5 gives -1 and 6 gives 2.
int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = m_channels.find(voice);
    if (it == m_channels.end())
        return -1;
    auto owner = m_owners.find(it->second);
    return owner != m_owners.end() && owner->second == voice ? it->second : -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    m_audio.Stop(channel);
    // Without this, a second Stop could halt a channel the voice no longer owns.
    m_owners.erase(channel);
    m_channels.erase(voice);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0)
        m_audio.SetVolume(channel, volume);
}

// A voice that ended by itself stays in the maps until its channel is reused, so the mixer has to
// be asked.
bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && m_audio.IsPlaying(channel);
}

// An unknown voice gives -1, which SdlAudio ignores.
void SdlAudioBackend::Pause(VoiceId voice) {
    m_audio.Pause(ChannelOf(voice));
}

void SdlAudioBackend::Resume(VoiceId voice) {
    m_audio.Resume(ChannelOf(voice));
}

}  // namespace cardmath::sdl
