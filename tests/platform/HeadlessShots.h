#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Vector.h"
#include "sdl/SdlHost.h"

namespace engine {
struct DrawList;
}
namespace cardmath {

namespace sdl {
class SdlRenderBackend;
}

// Draws an engine's frames with the real SDL drawer on a headless surface and writes them as
// PNGs: into $CARDMATH_SHOTS_DIR when set (kept), else a temporary folder (removed after).
class HeadlessShots {
public:
    using Rgb = std::array<int, 3>;

    HeadlessShots(bool portrait, std::string prefix);
    ~HeadlessShots();
    HeadlessShots(const HeadlessShots&) = delete;
    HeadlessShots& operator=(const HeadlessShots&) = delete;

    bool isOpen() const { return m_open; }
    // Draws the list and writes "<prefix>-<name>-<orientation>.png"; the path, or empty.
    std::string Shoot(const engine::DrawList& list, const std::string& name);
    // The pixel of the last drawing at a window point (origin top-left).
    Rgb At(int x, int y);
    // The same for a host's window drawn by another drawer.
    static Rgb At(sdl::SdlHost& host, int x, int y);
    // The pixel at an engine screen point (origin bottom-left).
    Rgb AtScreen(engine::Vec2 screen, float screenHeight);
    // The size the drawer gives a text, in window pixels.
    engine::Vec2 MeasureText(const std::string& text, const std::string& font, int fontSize) const;

private:
    bool m_portrait;
    std::string m_prefix;
    std::filesystem::path m_dir;
    bool m_keep = false;
    bool m_open = false;
    sdl::SdlHost m_host;
    std::unique_ptr<sdl::SdlRenderBackend> m_backend;
};

}  // namespace cardmath
