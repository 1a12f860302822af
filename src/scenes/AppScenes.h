#pragma once

#include <memory>

namespace engine {
class CameraBackend;
}

namespace cardmath {

class VirtualPad;

// The app's scenes by build index and name, and what the app hands them at launch. Screens
// move by steps relative to the current index (start +1 menu, menu +1 map or +2 play, map +1
// play); the help scene is loaded by its name.
struct AppScenes {
    static constexpr int kStart = 0;
    static constexpr int kMainMenu = 1;
    static constexpr int kLevelMap = 2;
    static constexpr int kPlay = 3;
    static constexpr int kHelp = 4;
    static constexpr const char* kStartName = "StartScene";
    static constexpr const char* kMainMenuName = "MainMenu";
    static constexpr const char* kLevelMapName = "LevelScene";
    static constexpr const char* kHelpName = "HelpScene";

    struct Options {
        // The virtual pad the camera renders, when the cards come from the desk simulator.
        std::shared_ptr<VirtualPad> pad;
        bool deskSimulator = false;
        // A scripted child plays each level opened on the map.
        bool autoplay = false;
    };
    static void SetOptions(Options options);
    static const Options& options();

    // Registers every scene and the templates of the process-wide objects.
    static void Register();
    // The virtual pad camera for the orientation's device class on the launch pad, put into
    // the engine (a real camera is left alone). The mirror differs between a device standing
    // upright and one lying sideways, so the picture of the pad does too.
    static void UsePadCameraFor(bool portrait);
};

}  // namespace cardmath
