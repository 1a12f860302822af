#include "AssetFile.h"

#include <filesystem>

#include "engine/ResourceRoots.h"

namespace cardmath::sdl {

std::string AssetFile::Find(const std::string& path,
                            std::initializer_list<const char*> extensions) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty())
        return {};
    fs::path direct(path);
    if (direct.is_absolute()) {
        return fs::is_regular_file(direct, ec) ? direct.string() : std::string();
    }
    for (const fs::path& root : engine::ResourceRoots::Get()) {
        fs::path base = root / direct;
        if (fs::is_regular_file(base, ec))
            return base.string();
        for (const char* ext : extensions) {
            fs::path candidate = base;
            candidate += ext;
            if (fs::is_regular_file(candidate, ec))
                return candidate.string();
        }
    }
    return {};
}

std::string AssetFile::Roots() {
    std::string out;
    for (const auto& root : engine::ResourceRoots::Get()) {
        if (!out.empty())
            out += ":";
        out += root.string();
    }
    return out;
}

}  // namespace cardmath::sdl
