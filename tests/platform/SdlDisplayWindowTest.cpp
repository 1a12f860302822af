// The real window path: an X server of our own (Xvfb) instead of the headless drivers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ContentPictureLoad.h"
#include "VirtualDisplay.h"
#include "sdl/SdlPainter.h"
#include "sdl/SdlWindow.h"

namespace cardmath::sdl {
namespace {

TEST(DisplayWindow, OpensAResizableWindowAndDrawsIntoIt) {
    // Declared before the window, the display is destroyed after it, and the server is still there
    // while SDL closes its connection.
    VirtualDisplay display;
    if (!display.ready())
        GTEST_SKIP() << "Xvfb is not installed";
    setenv("DISPLAY", display.name().c_str(), 1);
    // A driver named in the environment would override SDL's own choice and bypass X11.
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
    // The pixel is read before anything is presented, since the contents of the back buffer are
    // not guaranteed afterwards.
    ASSERT_EQ(SDL_RenderReadPixels(window.renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4), 0);
    EXPECT_EQ(px[0], 10);
    EXPECT_EQ(px[1], 120);
    EXPECT_EQ(px[2], 200);
    window.Close();
    // Shutting SDL down makes the next test start video afresh with its own DISPLAY value.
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
    // With this set, SDL could still open a window through Wayland and the fallback would not be
    // reached.
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    SdlWindow window;
    ASSERT_TRUE(window.Open({}));
    EXPECT_EQ(window.display(), Display::Headless);
    EXPECT_EQ(window.width(), 768);
    window.Close();
    // No display named at all: headless without probing.
    unsetenv("DISPLAY");
    // The same window object is opened again after Close; landscape swaps the default 768 x 1024,
    // so the width becomes 1024.
    ASSERT_TRUE(window.Open({.orientation = Orientation::Landscape}));
    EXPECT_EQ(window.display(), Display::Headless);
    EXPECT_EQ(window.width(), 1024);
    window.Close();
    SDL_Quit();
}

}  // namespace
}  // namespace cardmath::sdl
