/*
 * Opens a headless SDL host, renders draw lists into it, saves them as PNGs and reads single
 * pixels back. Shoot must come before the pixel reads, since they return what was last rendered.
 * If the host does not open there is no backend: Shoot then returns an empty path and MeasureText
 * a zero size.
 */
#include "HeadlessShots.h"

#include <SDL.h>

#include <cstdlib>

#include <unistd.h>

#include "engine/DrawList.h"
#include "sdl/SdlRenderBackend.h"

namespace cardmath {

namespace fs = std::filesystem;

HeadlessShots::HeadlessShots(bool portrait, std::string prefix)
    : m_portrait(portrait), m_prefix(std::move(prefix)) {
    const char* dir = std::getenv("CARDMATH_SHOTS_DIR");
    // Uses m_prefix because `prefix` has already been moved from. The process id keeps parallel
    // runs apart.
    m_dir =
        dir ? fs::path(dir)
            : fs::temp_directory_path() / ("cardmath-" + m_prefix + "-" + std::to_string(getpid()));
    m_keep = dir != nullptr;
    fs::create_directories(m_dir);
    sdl::HostOptions options;
    options.window.display = sdl::Display::Headless;
    options.window.orientation =
        portrait ? sdl::Orientation::Portrait : sdl::Orientation::Landscape;
    options.audio = false;
    m_open = m_host.Open(options);
    if (m_open)
        m_backend = std::make_unique<sdl::SdlRenderBackend>(m_host);
}

HeadlessShots::~HeadlessShots() {
    // The backend was built on the host, so it goes first.
    m_backend.reset();
    if (!m_keep)
        fs::remove_all(m_dir);
}

std::string HeadlessShots::Shoot(const engine::DrawList& list, const std::string& name) {
    if (!m_backend)
        return {};
    m_backend->Render(list);
    const std::string path =
        (m_dir / (m_prefix + "-" + name + (m_portrait ? "-portrait" : "-landscape") + ".png"))
            .string();
    return m_host.window().SaveScreenshot(path) ? path : std::string();
}

HeadlessShots::Rgb HeadlessShots::At(int x, int y) {
    return At(m_host, x, y);
}

HeadlessShots::Rgb HeadlessShots::At(sdl::SdlHost& host, int x, int y) {
    // Starts as zeros, so a failed read gives black.
    Uint8 px[4] = {};
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(host.window().renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    return {px[0], px[1], px[2]};
}

HeadlessShots::Rgb HeadlessShots::AtScreen(engine::Vec2 screen, float screenHeight) {
    // Flips y: 1 in a 1024 high screen is row 1023.
    return At(static_cast<int>(screen.x), static_cast<int>(screenHeight - screen.y));
}

engine::Vec2 HeadlessShots::MeasureText(const std::string& text, const std::string& font,
                                        int fontSize) const {
    return m_backend ? m_backend->MeasureText(text, font, fontSize) : engine::Vec2{};
}

}  // namespace cardmath
