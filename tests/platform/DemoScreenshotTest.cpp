// The app's headless demo end to end: command line in, PNG out, checked at known places.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "AppOptions.h"
#include "AppRunner.h"
#include "DemoUi.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "harness/Harness.h"
#include "sdl/SdlPtr.h"

namespace cardmath {
namespace {

TEST(DemoScreenshot, HeadlessRunWritesThePngWithAHeldButtonAndAFocusedField) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto png = std::filesystem::temp_directory_path() /
                     ("cardmath-demo-" + std::to_string(getpid()) + ".png");
    AppOptions options = AppOptions::Parse(
        {"--demo-ui", "--headless", "--screenshot", png.string(), "--frames", "20"});
    ASSERT_TRUE(options.error.empty()) << options.error;
    ASSERT_EQ(AppRunner::Run(options), 0);

    sdl::SdlPtr<SDL_Surface> loaded(IMG_Load(png.c_str()));
    ASSERT_NE(loaded, nullptr);
    sdl::SdlPtr<SDL_Surface> shot(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    loaded.reset();
    ASSERT_EQ(shot->w, 768);
    ASSERT_EQ(shot->h, 1024);
    auto at = [&](int x, int y) {
        const Uint8* p = static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The resting button, and the held one drawn darker.
    const auto idle = at(50, 710), held = at(270, 710);
    EXPECT_EQ(idle, (std::array<int, 3>{60, 120, 220}));
    EXPECT_LT(held[2], idle[2] - 30);
    // The focused input field's outline.
    EXPECT_GT(at(401, 910)[2], 240);
    EXPECT_LT(at(401, 910)[0], 100);
    // The slider at 60 %: filled on the left, track on the right.
    EXPECT_EQ(at(420, 834), (std::array<int, 3>{60, 120, 220}));
    EXPECT_EQ(at(700, 834), (std::array<int, 3>{215, 220, 230}));
    // The Korean title has ink.
    int ink = 0;
    for (int y = 20; y < 84; ++y)
        for (int x = 100; x < 668; ++x)
            ink += at(x, y)[0] < 100;
    EXPECT_GT(ink, 500);
    std::filesystem::remove(png);
}

TEST(DemoScreenshot, TheDemoTurnsTheScreenAndLeavesOnTheBackKey) {
    harness::Harness h;
    DemoUi::Build();
    h.Step();
    ASSERT_TRUE(engine::Screen::isPortrait());
    ASSERT_TRUE(h.Tap("/Canvas/ToggleLandscape/Background"));
    h.Step();
    EXPECT_FALSE(engine::Screen::isPortrait());
    EXPECT_TRUE(h.Tap("/Canvas/BtnOk"));
    EXPECT_FALSE(engine::Application::isQuitRequested());
    h.PressBack();
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

}  // namespace
}  // namespace cardmath
