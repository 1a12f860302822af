#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlatformBackend;

// Application facts and requests: data folders, focus, quit, the system browser.
class Application {
public:
    // The private persistent data folder the platform chose (DataFolders), created on
    // demand. No trailing slash.
    static std::string persistentDataPath();
    // The packaged data folder (the first resource root).
    static std::string dataPath();
    // A folder for throw-away files, created on demand (persistentDataPath + "/cache").
    static std::string temporaryCachePath();

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool isQuitRequested();
    // Clears a quit request (a new engine run starts fresh).
    static void ClearQuitRequest();

    // Opens a web address in the system browser through the platform (the null one logs).
    static void OpenURL(std::string_view url);

    // Whether the window has the input focus; set by the engine from platform events.
    static bool isFocused();
    static void set_isFocused(bool focused);

    // The platform that serves OpenURL and the screen requests; null means log only.
    static void set_platform(PlatformBackend* platform);
    static PlatformBackend* platform();
};

}  // namespace engine
