#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "SdlPtr.h"
#include "engine/AudioBackend.h"

namespace cardmath::sdl {

// A decoded sound and its length, known before it plays.
struct SdlClip {
    SdlPtr<Mix_Chunk> chunk;
    float seconds = 0;
};

// SDL_mixer playback. Each playing sound has its own mixer channel, so several play at
// once and each can be stopped or have its volume changed.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    enum class Device { Default, Silent };
    // Opens the sound device; without one, retries with SDL's dummy driver (silent but
    // timed), which Silent asks for at once. False when neither works: the caller then uses
    // the null backend.
    bool Open(Device device = Device::Default);
    bool IsOpen() const { return m_open; }
    const std::string& driver() const { return m_driver; }

    // The clip at the path (without extension, in the resource roots), cached; null with
    // one log line when missing or unreadable.
    const SdlClip* Load(const std::string& path);
    // Starts the clip on a free channel; -1 when it cannot play.
    int Play(const SdlClip& clip, float volume, engine::Looping looping);
    void Stop(int channel);
    // Holds a channel where it is (it reads as not playing, and keeps its sound) and lets it
    // go on.
    void Pause(int channel);
    void Resume(int channel);
    void StopAll();
    bool IsPlaying(int channel) const;
    void SetVolume(int channel, float volume);

private:
    bool TryOpen();

    std::string m_driver;
    bool m_open = false;
    int m_frequency = 0;
    int m_channelsOut = 0;
    int m_bytesPerSample = 0;
    int m_channels = 0;
    std::unordered_map<std::string, std::unique_ptr<SdlClip>> m_clips;
};

}  // namespace cardmath::sdl
