// Frame time under the software renderer: the demo scene with 1,000 extra world sprites
// against an empty frame (just the camera's clear) measured in the same run. Both go through
// the whole engine frame: input, updates, tweens, the draw list and SDL drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "DemoUi.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"
#include "sdl/SdlHost.h"
#include "sdl/SdlPlatform.h"
#include "sdl/SdlRenderBackend.h"

namespace cardmath::sdl {
namespace {

struct Stage {
    SdlHost host;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;

    Stage() {
        host.Open({.window = {.display = Display::Headless}, .audio = false});
        engine::EngineConfig config;
        auto manual = std::make_unique<engine::ManualClock>();
        clock = manual.get();
        config.clock = std::move(manual);
        config.platform = host.CreatePlatform();
        config.render = std::make_unique<SdlRenderBackend>(host);
        engine = std::make_unique<engine::Engine>(std::move(config));
    }
    void Frame() {
        clock->Advance(1.0 / 60);
        engine->RunFrame();
        host.Present();
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    Stage stage;
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    for (auto _ : state)
        stage.Frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

void BM_DemoScene(benchmark::State& state) {
    Stage stage;
    DemoUi::Build();
    // Extra things on the table, a quarter of them turning.
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "Images/Things/w%03d", i % 60 + 1);
        auto* go = engine::GameObject::Create("Thing");
        go->transform().set_position(
            {-3.5f + (i * 37 % 700) / 100.0f, -5 + (i * 53 % 1000) / 100.0f, 0});
        go->transform().set_localScale({i % 2 ? -0.25f : 0.25f, 0.25f, 1});
        go->AddComponent<engine::SpriteRenderer>()->set_sprite(engine::Resources::LoadSprite(path));
        if (i % 4 == 0)
            engine::Tweens::Rotate(go, {0, 0, 360}, 3).SetLoops(-1);
    }
    // Pictures load on their first draw: keep that out of the timing.
    for (int i = 0; i < 3; ++i)
        stage.Frame();
    for (auto _ : state)
        stage.Frame();
    state.counters["sprites"] = count;
}
BENCHMARK(BM_DemoScene)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardmath::sdl

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
