#pragma once

#include "engine/ResourceRoots.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace cardmath::testing {

// A throw-away resource root (and data folder) for one test; the engine's resource roots
// point at it while it lives.
class TempAssets {
public:
    TempAssets() {
        std::random_device rd;
        m_root = std::filesystem::temp_directory_path() /
                 ("cardmath-content-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_root);
        engine::ResourceRoots::Set({m_root});
    }
    ~TempAssets() {
        engine::ResourceRoots::Reset();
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
    }

    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

}  // namespace cardmath::testing
