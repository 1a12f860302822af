#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cardmath {

// The debug pictures of the camera: JPEG files under "/my/" in the persistent data folder.
struct CameraPicture {
    // The current local time as "yyyy-MM-dd-HH-mm-ss".
    static std::string TimeStampedStem();
    // Writes an RGBA picture (rows top first) as "<data>/my/<fileName>", creating the folder;
    // returns the path, or empty (with a log line) when it cannot be written.
    static std::string SaveJpeg(const std::string& fileName, const std::vector<std::uint8_t>& rgba,
                                int width, int height);
};

}  // namespace cardmath
