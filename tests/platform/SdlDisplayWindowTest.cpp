// The real window path: an X server of our own (Xvfb) instead of the headless drivers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "ContentPictureLoad.h"
#include "sdl/SdlPainter.h"
#include "sdl/SdlWindow.h"

namespace cardmath::sdl {
namespace {

class VirtualDisplay {
public:
    VirtualDisplay() {
        const char* xvfb = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(xvfb))
            return;
        // A display number no other server holds (parallel test processes differ by pid).
        int number = 200 + getpid() % 500;
        auto path = [](const char* format, int n) {
            char text[64];
            std::snprintf(text, sizeof text, format, n);
            return std::string(text);
        };
        while (std::filesystem::exists(path("/tmp/.X%d-lock", number)) ||
               std::filesystem::exists(path("/tmp/.X11-unix/X%d", number)))
            ++number;
        m_display = path(":%d", number);
        m_pid = fork();
        if (m_pid == 0) {
            execl(xvfb, xvfb, m_display.c_str(), "-screen", "0", "1024x1280x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Ready once its socket is there, as long as it is still running (not beaten to the
        // number by another server).
        const std::string socket = path("/tmp/.X11-unix/X%d", number);
        for (int i = 0; i < 150 && !m_ready; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return;
            }
            m_ready = std::filesystem::exists(socket);
            if (!m_ready)
                usleep(20000);
        }
    }
    ~VirtualDisplay() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool ready() const { return m_ready; }
    const std::string& name() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    bool m_ready = false;
};

TEST(DisplayWindow, OpensAResizableWindowAndDrawsIntoIt) {
    VirtualDisplay display;
    if (!display.ready())
        GTEST_SKIP() << "Xvfb is not installed";
    setenv("DISPLAY", display.name().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    SdlWindow window;
    ASSERT_TRUE(window.Open({}));
    EXPECT_EQ(window.display(), Display::Window);
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    EXPECT_TRUE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_RESIZABLE);
    EXPECT_EQ(window.width(), 768);
    EXPECT_EQ(window.height(), 1024);

    SDL_SetRenderDrawColor(window.renderer(), 10, 120, 200, 255);
    SDL_RenderClear(window.renderer());
    Uint8 px[4] = {};
    SDL_Rect one{400, 500, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(window.renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4), 0);
    EXPECT_EQ(px[0], 10);
    EXPECT_EQ(px[1], 120);
    EXPECT_EQ(px[2], 200);
    window.Close();
    SDL_Quit();
}

TEST(DisplayWindow, EveryContentPictureFitsTheBudgetWithTheWindowRenderer) {
    VirtualDisplay display;
    if (!display.ready())
        GTEST_SKIP() << "Xvfb is not installed";
    setenv("DISPLAY", display.name().c_str(), 1);
    ExpectEveryContentPictureWithinBudget(Display::Window);
    SDL_Quit();
}

TEST(DisplayWindow, WithoutADisplayFallsBackToHeadless) {
    setenv("DISPLAY", ":65000", 1);  // nothing listens there
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    SdlWindow window;
    ASSERT_TRUE(window.Open({}));
    EXPECT_EQ(window.display(), Display::Headless);
    EXPECT_EQ(window.width(), 768);
    window.Close();
    // No display named at all: headless without probing.
    unsetenv("DISPLAY");
    ASSERT_TRUE(window.Open({.orientation = Orientation::Landscape}));
    EXPECT_EQ(window.display(), Display::Headless);
    EXPECT_EQ(window.width(), 1024);
    window.Close();
    SDL_Quit();
}

}  // namespace
}  // namespace cardmath::sdl
