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
        const char* candidates[] = {"/usr/bin/Xvfb"};
        for (const char* xvfb : candidates) {
            if (!std::filesystem::exists(xvfb))
                continue;
            char name[16];
            std::snprintf(name, sizeof name, ":%d", 200 + getpid() % 500);
            m_display = name;
            m_pid = fork();
            if (m_pid == 0) {
                execl(xvfb, xvfb, m_display.c_str(), "-screen", "0", "1024x1280x24", "-nolisten",
                      "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            // Wait for its socket.
            std::string socket = "/tmp/.X11-unix/X" + m_display.substr(1);
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
                usleep(20000);
            m_ready = std::filesystem::exists(socket);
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
