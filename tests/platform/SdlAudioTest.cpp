/*
 * Exercises sound at two levels on SDL's dummy driver: SdlAudio, which loads clips and plays them
 * on numbered channels, and SdlAudioBackend, which hands the engine voice handles on top of it.
 * The fixture writes small WAV files into a temporary resource root shared by the suite. Since
 * playback runs in real time, the tests poll for the end of a sound and check the elapsed time
 * against loose bounds.
 */
#include "sdl/SdlAudio.h"

#include "engine/AudioClip.h"
#include "sdl/SdlAudioBackend.h"

#include "engine/ResourceRoots.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace cardmath::sdl {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a soft tone.
void WriteWav(const fs::path& path, int rate, float seconds) {
    // For 22050 Hz and 0.5 s this gives 11025 samples and 22050 data bytes, at two bytes per
    // sample.
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // The integers are written as they lie in memory, which matches the little-endian WAV format
    // only on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM, followed by one channel.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.05))));
    }
}

// Seconds until the condition holds, polled; gives up after 3 s (a loaded machine mixes late).
template <class Condition>
double SecondsUntil(Condition done) {
    const Uint64 start = SDL_GetTicks64();
    while (!done() && SDL_GetTicks64() - start < 3000)
        SDL_Delay(5);
    // On a timeout this returns about 3, so a caller's upper bound of 2.5 also catches a condition
    // that never came true.
    return (SDL_GetTicks64() - start) / 1000.0;
}

class Audio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL reads this variable when audio is opened, so it has to be set before any test calls
        // Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Per process: ctest runs the cases of this suite in parallel.
        s_root = fs::temp_directory_path() / ("cardmath-audio-" + std::to_string(getpid()));
        fs::create_directories(s_root / "Audios/Numbers1");
        WriteWav(s_root / "Audios/Numbers1/3.wav", 22050, 0.5f);
        WriteWav(s_root / "Audios/tick.wav", 44100, 0.25f);
        std::ofstream(s_root / "Audios/broken.wav") << "not a sound";
        engine::ResourceRoots::Set({s_root});
    }
    static void TearDownTestSuite() {
        engine::ResourceRoots::Reset();
        fs::remove_all(s_root);
    }
    static fs::path s_root;
};
fs::path Audio::s_root;

TEST_F(Audio, ClipLengthIsKnownBeforePlaying) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_EQ(audio.driver(), "dummy");
    const SdlClip* three = audio.Load("Audios/Numbers1/3");
    ASSERT_NE(three, nullptr);
    // The source is at 22050 Hz, so a length worked out with the wrong rate would be off by far
    // more than the tolerance.
    EXPECT_NEAR(three->seconds, 0.5f, 0.01f);  // resampled to the device rate
    const SdlClip* tick = audio.Load("Audios/tick");
    ASSERT_NE(tick, nullptr);
    EXPECT_NEAR(tick->seconds, 0.25f, 0.01f);
    // A second load of the same name returns the same clip object.
    EXPECT_EQ(audio.Load("Audios/Numbers1/3"), three);
}

TEST_F(Audio, MissingOrBrokenClipIsNullNotACrash) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_EQ(audio.Load("Audios/Numbers1/99"), nullptr);
    EXPECT_EQ(audio.Load("Audios/broken"), nullptr);
    // Asking again for a name that failed must fail in the same way.
    EXPECT_EQ(audio.Load("Audios/Numbers1/99"), nullptr);
}

TEST_F(Audio, SeveralSourcesPlayStopAndLoop) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    const SdlClip* tick = audio.Load("Audios/tick");
    ASSERT_NE(tick, nullptr);
    // More sounds than the initial channels: all play at once.
    std::vector<int> channels;
    for (int i = 0; i < 20; ++i)
        channels.push_back(audio.Play(*tick, 0.5f, engine::Looping::Once));
    for (int c : channels)
        EXPECT_TRUE(audio.IsPlaying(c)) << c;
    std::sort(channels.begin(), channels.end());
    // unique only finds equal neighbours, hence the sort; reaching the end means that no two
    // sounds share a channel.
    EXPECT_EQ(std::unique(channels.begin(), channels.end()), channels.end());
    audio.Stop(channels[3]);
    EXPECT_FALSE(audio.IsPlaying(channels[3]));
    EXPECT_TRUE(audio.IsPlaying(channels[4]));
    audio.StopAll();

    int looped = audio.Play(*tick, 1.0f, engine::Looping::Repeat);
    int once = audio.Play(*tick, 1.0f, engine::Looping::Once);
    // The single play ends after about the clip's length; the loop goes on.
    const double seconds = SecondsUntil([&] { return !audio.IsPlaying(once); });
    // The clip lasts 0.25 s; the lower bound leaves a little room for the mixer working in blocks.
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 2.5);
    EXPECT_TRUE(audio.IsPlaying(looped));
    audio.SetVolume(looped, 0.2f);
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));
}

TEST_F(Audio, EngineVoicesOutliveTheirChannelsSafely) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    SdlAudioBackend backend(audio);
    const std::string file = (s_root / "Audios/tick.wav").string();
    engine::AudioClip tick("tick", file, 0.25, 44100, 1);
    engine::AudioClip missing("gone", (s_root / "Audios/gone.wav").string(), 1, 44100, 1);

    // Handle 0 means that nothing was started, here because the file does not exist.
    EXPECT_EQ(backend.Play(missing, 1, engine::Looping::Once), 0u);
    auto a = backend.Play(tick, 1, engine::Looping::Once);
    auto b = backend.Play(tick, 0.5f, engine::Looping::Repeat);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend.IsPlaying(a));
    backend.Stop(a);
    EXPECT_FALSE(backend.IsPlaying(a));
    // A new voice may take a's channel; a must stay stopped and must not stop it.
    auto c = backend.Play(tick, 1, engine::Looping::Once);
    // The handle a is stale now, so stopping it or muting it must leave the voice c alone even if
    // both were given the same channel number.
    backend.Stop(a);
    backend.SetVolume(a, 0);
    EXPECT_TRUE(backend.IsPlaying(c));
    EXPECT_FALSE(backend.IsPlaying(a));
    EXPECT_LT(SecondsUntil([&] { return !backend.IsPlaying(c); }), 2.5);  // ended on its own
    EXPECT_TRUE(backend.IsPlaying(b));                                    // looping
    backend.Stop(b);
    EXPECT_FALSE(backend.IsPlaying(b));
}

TEST_F(Audio, APausedVoiceHoldsItsPlaceAndGoesOnWhenResumed) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    SdlAudioBackend backend(audio);
    engine::AudioClip tick("tick", (s_root / "Audios/tick.wav").string(), 0.25, 44100, 1);
    auto music = backend.Play(tick, 1, engine::Looping::Once);
    ASSERT_NE(music, 0u);
    backend.Pause(music);
    EXPECT_FALSE(backend.IsPlaying(music));
    // Held past the clip's length, and its channel is not given to another sound meanwhile.
    SDL_Delay(600);
    auto other = backend.Play(tick, 1, engine::Looping::Once);
    ASSERT_NE(other, 0u);
    EXPECT_LT(SecondsUntil([&] { return !backend.IsPlaying(other); }), 2.5);
    EXPECT_FALSE(backend.IsPlaying(music));
    backend.Resume(music);
    EXPECT_TRUE(backend.IsPlaying(music));
    const double rest = SecondsUntil([&] { return !backend.IsPlaying(music); });
    // The voice was paused right after it started, so nearly the whole clip should still be left
    // to play.
    EXPECT_GT(rest, 0.1);
    EXPECT_LT(rest, 2.5);
}

}  // namespace
}  // namespace cardmath::sdl
