#pragma once

#include <optional>
#include <string>

namespace engine {

// What a sound file's header says: enough for a clip's length without decoding it.
struct AudioFileInfo {
    double length = 0;
    int frequency = 0;
    int channels = 0;
    int bitsPerSample = 0;  // WAV only
    int format = 0;         // WAV format tag: 1 = integer PCM (also inside an extensible header)

    // Reads a RIFF/WAVE (PCM) or Ogg Vorbis file's header; none when it is not one of those
    // or is cut short.
    static std::optional<AudioFileInfo> Read(const std::string& file);
};

}  // namespace engine
