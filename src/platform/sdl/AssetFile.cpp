#include "AssetFile.h"

#include <filesystem>

namespace cardmath::sdl {

std::string AssetFile::Find(const std::string& root, const std::string& path,
                            std::initializer_list<const char*> extensions) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty())
        return {};
    fs::path direct(path);
    if (direct.is_absolute() && fs::is_regular_file(direct, ec))
        return direct.string();
    fs::path base = root.empty() ? direct : fs::path(root) / direct;
    if (fs::is_regular_file(base, ec))
        return base.string();
    for (const char* ext : extensions) {
        fs::path candidate = base;
        candidate += ext;
        if (fs::is_regular_file(candidate, ec))
            return candidate.string();
    }
    return {};
}

}  // namespace cardmath::sdl
