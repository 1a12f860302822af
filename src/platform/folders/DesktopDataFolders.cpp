/*
 * Builds the data path from environment variables alone; the folder is neither created nor
 * checked.
 */
#include "DesktopDataFolders.h"

#include <cstdlib>

namespace cardmath {

namespace {

// An unset variable and one set to nothing both come back empty, so they are treated alike.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace

std::string DesktopDataFolders::Persistent() const {
    std::string path = EnvOrEmpty("CARDMATH_DATA_DIR");
    if (path.empty()) {
        const std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
        if (!xdg.empty() && xdg.front() == '/') {
            path = xdg + "/cardmath";
        } else {
            std::string home = EnvOrEmpty("HOME");
            if (home.empty())
                home = "/tmp";
            path = home + "/.local/share/cardmath";
        }
    }
    // "/data//" becomes "/data", while a lone "/" is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace cardmath
