#include "SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "SdlLog.h"

namespace cardmath::sdl {

namespace {

bool NoDisplayNamed() {
#ifdef __linux__
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
           !std::getenv("SDL_VIDEODRIVER");
#else
    return false;
#endif
}

}  // namespace

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::InitVideo(const char* driver) {
    // No driver: whatever SDL_VIDEODRIVER says, else SDL's own choice.
    if (driver) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return true;
    SdlLog::Info(std::string("video driver ") + (driver ? driver : "(default)") +
                 " unavailable: " + SDL_GetError());
    return false;
}

bool SdlWindow::Open(const WindowOptions& options) {
    Close();
    m_display = options.display;
    if (m_display == Display::Window) {
        if (NoDisplayNamed()) {
            // Nothing to probe: no X or Wayland display, no driver asked for.
        } else if (InitVideo(nullptr)) {
            // Without a display SDL settles on its offscreen driver: that is headless.
            std::string driver = SDL_GetCurrentVideoDriver();
            if (driver != "offscreen" && driver != "dummy") {
                m_videoInitialised = true;
                if (CreateWindowAndRenderer(options, false))
                    return true;
                m_videoInitialised = false;
            }
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        SdlLog::Warning("no display available; running headless");
        m_display = Display::Headless;
    }
    // Headless: the dummy driver, else offscreen; both give a software framebuffer, and
    // dummy loads no GPU libraries.
    for (const char* driver : {"dummy", "offscreen"}) {
        if (!InitVideo(driver))
            continue;
        m_videoInitialised = true;
        if (CreateWindowAndRenderer(options, true))
            return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoInitialised = false;
    }
    SdlLog::Error(std::string("cannot open a window or an offscreen surface: ") + SDL_GetError());
    return false;
}

bool SdlWindow::CreateWindowAndRenderer(const WindowOptions& options, bool software) {
    int shortSide = options.shortSide, longSide = options.shortSide * 4 / 3;
    int w = options.orientation == Orientation::Portrait ? shortSide : longSide;
    int h = options.orientation == Orientation::Portrait ? longSide : shortSide;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m_display == Display::Headless)
        flags |= SDL_WINDOW_HIDDEN;
    m_window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!m_window)
        return false;
    if (!software) {
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    }
    if (!m_renderer)
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!m_renderer) {
        m_window.reset();
        return false;
    }
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return true;
}

void SdlWindow::Close() {
    m_renderer.reset();
    m_window.reset();
    if (m_videoInitialised)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_videoInitialised = false;
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer.get(), &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer.get(), &w, &h);
    return h;
}

float SdlWindow::dpi() const {
    float ddpi = 0;
    if (m_window &&
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_window.get()), &ddpi, nullptr, nullptr) ==
            0 &&
        ddpi > 0) {
        return ddpi;
    }
    return 160.0f;
}

void SdlWindow::Resize(int width, int height) {
    if (!m_window)
        return;
    SDL_SetWindowSize(m_window.get(), std::max(1, width), std::max(1, height));
}

void SdlWindow::SetOrientation(Orientation orientation) {
    if (!m_window || orientation == this->orientation())
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    SDL_SetWindowSize(m_window.get(), h, w);
}

bool SdlWindow::SaveScreenshot(const std::string& pngPath) const {
    if (!m_renderer)
        return false;
    int w = width(), h = height();
    SdlPtr<SDL_Surface> shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot || SDL_RenderReadPixels(m_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                      shot->pixels, shot->pitch) != 0) {
        SdlLog::Error(std::string("screenshot failed: ") + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(shot.get(), pngPath.c_str()) != 0) {
        SdlLog::Error("cannot write screenshot " + pngPath + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace cardmath::sdl
