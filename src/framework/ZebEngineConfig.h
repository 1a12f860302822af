#pragma once

namespace cardmath {

// Constants of the framework.
struct ZebEngineConfig {
    // Usual cap of simultaneous ZebAudioManager::PlayOnce plays of one clip.
    static constexpr int MAX_SAME_ONCE_AUDIO = 3;
    // Seconds between two log report steps.
    static constexpr float LOG_REPORT_INTERVAL = 5;
    // Prefix of every asset path; empty means none.
    static constexpr const char* RUNTIME_ASSET_DIR = "";
    // Folder of the data tables.
    static constexpr const char* ASSET_DB_DIR = "Database";
    static constexpr const char* PATH_UI_HUD = "Hud";
    static constexpr const char* PATH_UI_NORMAL = "UI/Normal";
    static constexpr const char* PATH_UI_COVER = "UI/Cover";
    static constexpr const char* PATH_UI_OVERLAY = "UI/Overlay";
};

}  // namespace cardmath
