/*
 * Keeps at most one tracked voice in the engine's audio backend and forwards volume, pause and
 * stop to it by id. The backend is looked up on every call, and without a current engine no sound
 * call is made. A nonzero m_voice does not mean that sound is heard: the clip may have ended, so
 * isPlaying asks the backend.
 */
#include "AudioSource.h"

#include "AudioClip.h"
#include "Engine.h"

namespace engine {

namespace {
AudioBackend* Backend() {
    Engine* engine = Engine::Current();
    return engine ? &engine->audio() : nullptr;
}
}  // namespace

void AudioSource::set_volume(float volume) {
    m_volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (AudioBackend* b = Backend(); b && m_voice)
        b->SetVolume(m_voice, EffectiveVolume());
}

void AudioSource::set_mute(bool mute) {
    m_mute = mute;
    if (AudioBackend* b = Backend(); b && m_voice)
        b->SetVolume(m_voice, EffectiveVolume());
}

void AudioSource::Play() {
    // Comes before the checks, so the old sound ends even when the new one cannot start.
    Stop();
    AudioBackend* b = Backend();
    if (!b || !m_clip || !isActiveAndEnabled())
        return;
    m_voice = b->Play(*m_clip, EffectiveVolume(), m_loop ? Looping::Repeat : Looping::Once);
}

void AudioSource::Stop() {
    if (AudioBackend* b = Backend(); b && m_voice)
        b->Stop(m_voice);
    m_voice = 0;
    m_paused = false;
}

void AudioSource::Pause() {
    if (AudioBackend* b = Backend(); b && m_voice && !m_paused) {
        b->Pause(m_voice);
        m_paused = true;
    }
}

void AudioSource::UnPause() {
    if (AudioBackend* b = Backend(); b && m_voice && m_paused) {
        b->Resume(m_voice);
        m_paused = false;
    }
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = Backend();
    return b && m_voice && b->IsPlaying(m_voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioBackend* b = Backend();
    // The voice id is dropped, so later Stop, mute or volume changes do not reach this sound.
    if (b && clip && isActiveAndEnabled())
        b->Play(*clip, EffectiveVolume() * volumeScale, Looping::Once);
}

void AudioSource::OnEnable() {
    if (m_playOnAwake)
        Play();
}

}  // namespace engine
