#pragma once

#include <string>

namespace cardmath {

// Local paths of the downloaded-asset area, derived from the data folders (read again on each
// call, so they follow the current data folder).
struct GlobalPath {
    // "jar:file://" + the application's data path + "!/assets/"
    static std::string PathURL();
    // Turns local paths into loader URLs.
    static inline const std::string WWWPrefix = "file://";
    static inline const std::string LocalAssetTestPath = "/sdcard/DUZuzedEdeveData/";
    // The persistent data folder + "/DUZuzedEdeveData/"
    static std::string LocalAssetPath();
    static std::string DownloadTempPath() { return LocalAssetPath() + "DownloadTemp/"; }
    static std::string RuntimeTempPath() { return LocalAssetPath() + "RuntimeTemp/"; }
    static std::string LocalAssetVersionFilePath() {
        return LocalAssetPath() + "LocalAssetVersion.txt";
    }
};

}  // namespace cardmath
