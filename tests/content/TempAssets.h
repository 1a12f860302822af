#pragma once

#include "engine/ResourceRoots.h"
#include "engine/Resources.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace cardmath::testing {

// A throw-away resource root for one test; the engine's resource roots point at it while it
// lives, and its cache is dropped whenever the files change.
class TempAssets {
public:
    TempAssets() {
        std::random_device rd;
        m_root = std::filesystem::temp_directory_path() /
                 ("cardmath-content-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_root);
        engine::ResourceRoots::Set({m_root});
        engine::Resources::UnloadUnusedAssets();
    }
    ~TempAssets() {
        engine::ResourceRoots::Reset();
        engine::Resources::UnloadUnusedAssets();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes root/<relative> with the given text, creating folders.
    void Write(const std::string& relative, const std::string& text) const {
        auto path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        engine::Resources::UnloadUnusedAssets();  // the engine caches what it has read
    }

    // Writes a silent 8 kHz mono WAV of the given length (exact for multiples of 1/8000 s).
    void WriteWav(const std::string& relative, double seconds) const {
        const auto samples = static_cast<std::uint32_t>(seconds * 8000 + 0.5);
        const std::uint32_t dataBytes = samples * 2;
        std::string wav;
        auto put32 = [&wav](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto put16 = [&wav](std::uint16_t v) {
            wav.push_back(static_cast<char>(v & 0xff));
            wav.push_back(static_cast<char>(v >> 8));
        };
        wav += "RIFF";
        put32(36 + dataBytes);
        wav += "WAVEfmt ";
        put32(16);
        put16(1);  // PCM
        put16(1);  // mono
        put32(8000);
        put32(16000);
        put16(2);
        put16(16);
        wav += "data";
        put32(dataBytes);
        wav.append(dataBytes, '\0');
        Write(relative + ".wav", wav);
    }

    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

}  // namespace cardmath::testing
