/*
 * Brings the SDL pieces up in dependency order and takes them down in reverse. The window opens
 * first because its renderer is handed to the texture store, text painter and painter, and the
 * painter in turn borrows the textures and text. These stay null until Open succeeds. Sound is
 * optional: its failure still leaves Open successful.
 */
#include "SdlHost.h"

#include <SDL.h>

#include "FontLibrary.h"
#include "SdlAudio.h"
#include "SdlPainter.h"
#include "SdlPlatform.h"
#include "TextPainter.h"
#include "TextureStore.h"

namespace cardmath::sdl {

namespace {

#ifdef CARDMATH_SHIPPING
constexpr MissingPicture kMissingPicture = MissingPicture::Grey;
#else
constexpr MissingPicture kMissingPicture = MissingPicture::Magenta;
#endif

}  // namespace

SdlHost::SdlHost() : m_window(std::make_unique<SdlWindow>()) {}

SdlHost::~SdlHost() {
    // Textures before their renderer, the renderer before SDL goes.
    m_audio.reset();
    m_painter.reset();
    m_text.reset();
    m_textures.reset();
    m_fonts.reset();
    m_window.reset();
    SDL_Quit();
}

bool SdlHost::Open(const HostOptions& options) {
    if (!m_window->Open(options.window))
        return false;
    SDL_Renderer* renderer = m_window->renderer();
    m_fonts = std::make_unique<FontLibrary>();
    m_textures = std::make_unique<TextureStore>(renderer, kMissingPicture);
    m_text = std::make_unique<TextPainter>(renderer, *m_fonts);
    m_painter = std::make_unique<SdlPainter>(renderer, *m_textures, *m_text);
    if (options.audio) {
        m_audio = std::make_unique<SdlAudio>();
        // Headless runs need no sound card and make no sound.
        const bool headless = m_window->display() == Display::Headless;
        // A device that fails to open drops the object again, so audio() reads null instead of
        // giving out an unopened one.
        if (!m_audio->Open(headless ? SdlAudio::Device::Silent : SdlAudio::Device::Default))
            m_audio.reset();
    }
    return true;
}

std::unique_ptr<SdlPlatform> SdlHost::CreatePlatform() {
    return std::make_unique<SdlPlatform>(*m_window);
}

// Needs a successful Open first: the renderer, text, fonts and textures are used without a null
// check.
void SdlHost::Present() {
    SDL_RenderPresent(m_window->renderer());
    m_text->EndFrame();
    m_fonts->EndFrame();
    m_textures->EndFrame();
}

}  // namespace cardmath::sdl
