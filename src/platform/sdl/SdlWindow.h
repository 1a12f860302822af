#pragma once

#include <string>

#include "SdlPtr.h"

namespace cardmath::sdl {

enum class Orientation { Portrait, Landscape };
enum class Display { Window, Headless };

struct WindowOptions {
    Display display = Display::Window;
    Orientation orientation = Orientation::Portrait;
    std::string title = "cardmath";
    // The short side of the default window; the long side is 4/3 of it.
    int shortSide = 768;
};

// The window and its renderer. Headless runs use SDL's offscreen (or dummy) video driver
// and the software renderer, so the drawing code is the same with and without a display.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window. A windowed start with no usable display falls back to headless
    // (with a log line); false only when not even that works.
    bool Open(const WindowOptions& options);
    void Close();

    bool IsOpen() const { return m_renderer != nullptr; }
    // Lent for the window's life (until Close).
    Display display() const { return m_display; }
    SDL_Renderer* renderer() const { return m_renderer.get(); }
    SDL_Window* window() const { return m_window.get(); }

    // Drawable size in pixels (follows resizes).
    int width() const;
    int height() const;
    // Screen density as dots per inch; 160 when the display does not say.
    float dpi() const;
    Orientation orientation() const {
        return width() > height() ? Orientation::Landscape : Orientation::Portrait;
    }
    // Swaps to the portrait or landscape shape of the current size, at run time.
    void SetOrientation(Orientation orientation);
    void Resize(int width, int height);

    // Writes what the renderer drew this frame (call before presenting) as a PNG.
    bool SaveScreenshot(const std::string& pngPath) const;

private:
    bool CreateWindowAndRenderer(const WindowOptions& options, bool software);
    static bool InitVideo(const char* driver);

    // Declared in this order so the renderer goes first.
    SdlPtr<SDL_Window> m_window;
    SdlPtr<SDL_Renderer> m_renderer;
    Display m_display = Display::Window;
    bool m_videoInitialised = false;
};

}  // namespace cardmath::sdl
