/*
 * Holds the process-wide quit flag, focus flag and platform pointer, and works out the data folder
 * paths. The persistent path passes through Ensure on each call, which creates the folder when
 * needed. The flags and the pointer are plain variables without a lock; only Ensure guards its
 * state with a mutex. The platform pointer is borrowed and not deleted here, so it must be
 * replaced or set to null before the platform goes away.
 */
#include "Application.h"

#include <mutex>
#include <system_error>

#include "DataFolders.h"
#include "Log.h"
#include "PlatformBackend.h"
#include "ResourceRoots.h"

namespace engine {

namespace {
bool g_quitRequested = false;
bool g_focused = true;
PlatformBackend* g_platform = nullptr;

// Creates the folder once per distinct path; a failure is logged, the path still returned.
std::string Ensure(const std::string& path) {
    static std::mutex mutex;
    static std::string lastCreated;
    std::lock_guard lock(mutex);
    // Only the last folder made is remembered, so a changed path is created anew, and a failed one
    // is tried and logged again on the next call.
    if (path == lastCreated)
        return path;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        Log::Error("Application: cannot create data folder '", path, "': ", error.message());
    else
        lastCreated = path;
    return path;
}
}  // namespace

std::string Application::persistentDataPath() {
    return Ensure(DataFolders::Current().Persistent());
}

std::string Application::dataPath() {
    const auto& roots = ResourceRoots::Get();
    return roots.empty() ? std::string() : roots.front().string();
}

std::string Application::temporaryCachePath() {
    const std::string path = persistentDataPath() + "/cache";
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return path;
}

void Application::Quit() {
    g_quitRequested = true;
}
bool Application::isQuitRequested() {
    return g_quitRequested;
}
void Application::ClearQuitRequest() {
    g_quitRequested = false;
}

void Application::OpenURL(std::string_view url) {
    if (g_platform)
        g_platform->OpenURL(url);
    else
        Log::Info("Application: open URL ", url, " (no platform to open it)");
}

bool Application::isFocused() {
    return g_focused;
}
void Application::set_isFocused(bool focused) {
    g_focused = focused;
}

void Application::set_platform(PlatformBackend* platform) {
    g_platform = platform;
}
PlatformBackend* Application::platform() {
    return g_platform;
}

}  // namespace engine
