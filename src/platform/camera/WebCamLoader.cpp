/*
 * Loads a webcam backend from a shared library on a thread started by the constructor, then
 * forwards devices() and Open() to it. Load() does the slow work without the lock and takes
 * m_mutex to publish the outcome, so ready() and failed() are both false until it ends. Without a
 * backend, Open() returns null. The destructor joins the thread, so destroying the loader early
 * waits for the load to finish.
 */
#include "WebCamLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace cardmath {

namespace {

using Create = engine::CameraBackend* (*)(int mirrorFlip, void (*log)(int, const char*));

void LogFromLibrary(int level, const char* line) {
    engine::Log::Write(static_cast<engine::LogLevel>(level), line);
}

}  // namespace

// m_thread is declared last, so the mutex and the result fields exist before Load() can touch
// them.
WebCamLoader::WebCamLoader(bool mirrorFlip, std::string modulePath)
    : m_thread([this, path = std::move(modulePath), mirrorFlip] { Load(path, mirrorFlip); }) {}

WebCamLoader::~WebCamLoader() {
    m_thread.join();
    // The library stays loaded: code of captures still being torn down may live in it.
}

std::string WebCamLoader::DefaultModulePath() {
#ifdef CARDMATH_WEBCAM_MODULE
    if (std::filesystem::exists(CARDMATH_WEBCAM_MODULE))
        return CARDMATH_WEBCAM_MODULE;
#endif
    std::error_code error;
    // On Linux this link names the running executable. If it cannot be read, the bare file name is
    // returned, which dlopen looks up on its library search path.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : exe.parent_path()) / "libcardmath_webcam.so";
}

void WebCamLoader::Load(std::string modulePath, bool mirrorFlip) {
    // RTLD_NOW resolves the functions here, on the loading thread, so a missing one fails the load
    // instead of a later call.
    void* handle = ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    Create create = nullptr;
    if (handle)
        create = reinterpret_cast<Create>(::dlsym(handle, "cardmath_CreateWebCam"));
    engine::CameraBackend* backend = create ? create(mirrorFlip ? 1 : 0, &LogFromLibrary) : nullptr;
    std::lock_guard lock(m_mutex);
    if (!backend) {
        const char* why = ::dlerror();
        engine::Log::Warning("Webcam: cannot load \"", modulePath,
                             "\": ", why ? why : "no entry point");
        m_failed = true;
        return;
    }
    m_backend.reset(backend);
}

bool WebCamLoader::ready() const {
    std::lock_guard lock(m_mutex);
    return m_backend != nullptr;
}

bool WebCamLoader::failed() const {
    std::lock_guard lock(m_mutex);
    return m_failed;
}

// The pointer stays usable after the lock is released because m_backend is set once and then kept
// until the loader is destroyed.
engine::CameraBackend* WebCamLoader::backend() const {
    std::lock_guard lock(m_mutex);
    return m_backend.get();
}

std::vector<engine::WebCamDevice> WebCamLoader::devices() {
    auto* b = backend();
    return b ? b->devices() : std::vector<engine::WebCamDevice>{};
}

std::unique_ptr<engine::CameraCapture> WebCamLoader::Open(std::string_view deviceName, int width,
                                                          int height, int fps) {
    auto* b = backend();
    return b ? b->Open(deviceName, width, height, fps) : nullptr;
}

}  // namespace cardmath
