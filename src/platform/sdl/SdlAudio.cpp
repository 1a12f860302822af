#include "SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "AssetFile.h"
#include "SdlLog.h"

namespace cardmath::sdl {

namespace {

int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer leaks the stream when it rejects a file it was told to close, so the
// stream stays ours.
SdlPtr<Mix_Chunk> LoadChunk(const std::string& file) {
    SdlPtr<SDL_RWops> stream(SDL_RWFromFile(file.c_str(), "rb"));
    if (!stream)
        return nullptr;
    return SdlPtr<Mix_Chunk>(Mix_LoadWAV_RW(stream.get(), 0));
}

}  // namespace

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
    if (m_open)
        Mix_HaltChannel(-1);
    // The sounds go before the device they were converted for.
    m_clips.clear();
    if (m_open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudio::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool SdlAudio::Open(Device device) {
    if (m_open)
        return true;
    if (device == Device::Silent)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    m_open = TryOpen();
    if (!m_open) {
        SdlLog::Info(std::string("no sound device (") + Mix_GetError() +
                     "); retrying with the dummy audio driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        m_open = TryOpen();
    }
    if (!m_open) {
        SdlLog::Warning(std::string("audio unavailable: ") + Mix_GetError());
        return false;
    }
    // The mixer marks a paused channel with the tick count; a pause at tick 0 (just after SDL
    // started) would not hold.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    Uint16 format = 0;
    Mix_QuerySpec(&m_frequency, &format, &m_channelsOut);
    m_bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    m_channels = Mix_AllocateChannels(16);
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driver = driver ? driver : "";
    SdlLog::Info("sound on the " + m_driver + " driver, " + std::to_string(m_frequency) + " Hz");
    return true;
}

const SdlClip* SdlAudio::Load(const std::string& path) {
    if (auto it = m_clips.find(path); it != m_clips.end())
        return it->second.get();
    std::unique_ptr<SdlClip> clip;
    std::string file = AssetFile::Find(path, {".wav", ".ogg", ".mp3", ".flac"});
    if (!m_open) {
        SdlLog::Warning("sound '" + path + "' not loaded: audio is not open");
    } else if (file.empty()) {
        SdlLog::Warning("sound '" + path + "' not found in the resource folders");
    } else if (SdlPtr<Mix_Chunk> chunk = LoadChunk(file)) {
        clip = std::make_unique<SdlClip>();
        // The chunk is converted to the device format, so its length follows from it.
        double frameBytes = static_cast<double>(m_bytesPerSample) * m_channelsOut;
        clip->seconds = static_cast<float>(chunk->alen / frameBytes / m_frequency);
        clip->chunk = std::move(chunk);
    } else {
        SdlLog::Warning("sound '" + file + "' cannot be read: " + Mix_GetError());
    }
    return (m_clips[path] = std::move(clip)).get();
}

int SdlAudio::Play(const SdlClip& clip, float volume, engine::Looping looping) {
    if (!m_open || !clip.chunk)
        return -1;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // All channels busy: grow rather than cut a sound off.
        m_channels = Mix_AllocateChannels(m_channels * 2);
        channel = Mix_GroupAvailable(-1);
    }
    channel =
        Mix_PlayChannel(channel, clip.chunk.get(), looping == engine::Looping::Repeat ? -1 : 0);
    if (channel >= 0)
        Mix_Volume(channel, ToMixVolume(volume));
    return channel;
}

void SdlAudio::Stop(int channel) {
    if (m_open && channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudio::Pause(int channel) {
    if (m_open && channel >= 0)
        Mix_Pause(channel);
}

void SdlAudio::Resume(int channel) {
    if (m_open && channel >= 0)
        Mix_Resume(channel);
}

void SdlAudio::StopAll() {
    if (m_open)
        Mix_HaltChannel(-1);
}

bool SdlAudio::IsPlaying(int channel) const {
    // The mixer counts a paused channel as playing.
    return m_open && channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

void SdlAudio::SetVolume(int channel, float volume) {
    if (m_open && channel >= 0)
        Mix_Volume(channel, ToMixVolume(volume));
}

}  // namespace cardmath::sdl
