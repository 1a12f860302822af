#pragma once

#include <memory>
#include <string>

#include "SdlWindow.h"

namespace cardmath::sdl {

class FontLibrary;
class SdlAudio;
class SdlPainter;
class SdlPlatform;
class TextPainter;
class TextureStore;

struct HostOptions {
    WindowOptions window;
    bool audio = true;
};

// Everything the SDL platform opens for one run: window and renderer, fonts, pictures,
// text, drawing and sound. Audio may be absent (no device): callers then use
// the engine's null audio.
class SdlHost {
public:
    SdlHost();
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // False when not even a headless surface can be opened.
    bool Open(const HostOptions& options);

    SdlWindow& window() { return *m_window; }
    SdlPainter& painter() { return *m_painter; }
    TextureStore& textures() { return *m_textures; }
    TextPainter& text() { return *m_text; }
    // The engine's window-system backend over this host's window (the engine owns it).
    std::unique_ptr<SdlPlatform> CreatePlatform();
    // Null when no sound device (not even the dummy driver) could be opened.
    SdlAudio* audio() { return m_audio.get(); }

    // Shows the frame and lets per-frame caches age.
    void Present();

private:
    std::unique_ptr<SdlWindow> m_window;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<TextureStore> m_textures;
    std::unique_ptr<TextPainter> m_text;
    std::unique_ptr<SdlPainter> m_painter;
    std::unique_ptr<SdlAudio> m_audio;
};

}  // namespace cardmath::sdl
