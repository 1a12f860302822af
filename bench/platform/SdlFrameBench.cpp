// Frame time of the software renderer: an empty frame (the baseline) against a frame of
// the demo's kind with 1,000 world sprites. Run headless; compare the two in one run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "sdl/FontLibrary.h"
#include "sdl/SdlPainter.h"
#include "sdl/SdlWindow.h"

namespace cardmath::sdl {
namespace {

struct Stage {
    SdlWindow window;
    FontLibrary fonts;
    std::unique_ptr<TextureStore> textures;
    std::unique_ptr<TextPainter> text;
    std::unique_ptr<SdlPainter> painter;

    Stage() {
        window.Open({.display = Display::Headless});
        textures = std::make_unique<TextureStore>(window.renderer(), MissingPicture::Magenta);
        text = std::make_unique<TextPainter>(window.renderer(), fonts);
        painter = std::make_unique<SdlPainter>(window.renderer(), *textures, *text);
    }
    void Present() {
        SDL_RenderPresent(window.renderer());
        text->EndFrame();
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.painter->Clear({1, 1, 1, 1});
        stage.Present();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_DemoFrame(benchmark::State& state) {
    Stage stage;
    const int sprites = static_cast<int>(state.range(0));
    // Rotated and mirrored sprites take the software renderer's slow path.
    const bool turned = state.range(1) != 0;
    char name[32];
    SDL_Texture* things[20];
    for (int i = 0; i < 20; ++i) {
        std::snprintf(name, sizeof name, "Images/Things/w%03d", i + 1);
        things[i] = stage.textures->ForSize(name, 64, 64);
    }
    SDL_Texture* background = stage.textures->Get("Images/Backgrounds/b0001").texture;
    TextStyle style;
    style.size = 36;
    int frame = 0;
    for (auto _ : state) {
        stage.painter->Clear({1, 1, 1, 1});
        stage.painter->DrawImage(background, {0, 0, 768, 1024}, {});
        for (int i = 0; i < sprites; ++i) {
            const float cx = static_cast<float>((i * 37 + frame) % 768);
            const float cy = static_cast<float>((i * 53) % 1024);
            SpritePlacement p{{cx - 32, cy - 32, 64, 64},
                              cx,
                              cy,
                              turned ? static_cast<float>((i % 4) * 15) : 0.0f,
                              turned && i % 2 == 1,
                              false};
            stage.painter->DrawSprite(things[i % 20], p, {});
        }
        stage.painter->DrawRadialFill(nullptr, {300, 400, 160, 160}, {1, 0.6f, 0, 1}, 0.3f,
                                      FillOrigin::Top, FillDirection::Clockwise);
        stage.painter->DrawText("사과가 <color=#ff139eff>3</color>개 있어요", {40, 40, 700, 60},
                                style, 1);
        stage.Present();
        ++frame;
    }
    state.counters["sprites"] = sprites;
    state.counters["turned"] = turned;
}
BENCHMARK(BM_DemoFrame)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardmath::sdl

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
