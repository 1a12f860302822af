// Frame time under the software renderer (and the play scene's under an accelerated one, where
// a display gives one): the demo scene with 1,000 extra world sprites and
// the play scene while things pop up, against an empty frame (just the camera's clear)
// measured in the same run. All go through the whole engine frame: input, updates, tweens,
// the draw list and SDL drawing. Also the frames from a card laid on the virtual pad to the
// waiting ring, at 60 frames a second with the camera and recogniser on their own threads.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <chrono>
#include <thread>

#include "DemoUi.h"
#include "courses/CourseController.h"
#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"
#include "platform/camera/VirtualPadCamera.h"
#include "scenes/PlayScene.h"
#include "sdl/SdlHost.h"
#include "sdl/SdlPlatform.h"
#include "sdl/SdlRenderBackend.h"
#include "sdl/SdlWindow.h"
#include "shell/GameInfoSet.h"

namespace cardmath::sdl {
namespace {

struct Stage {
    SdlHost host;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;

    // A window on the display (an accelerated renderer when the display has one, without
    // waiting for the screen's refresh), else a headless software surface.
    explicit Stage(Display display = Display::Headless) {
        if (display == Display::Window)
            SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        host.Open({.window = {.display = display}, .audio = false});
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

// A course's play scene (number recognition unless told), portrait, with the desk, on the
// virtual pad camera.
std::shared_ptr<VirtualPad> OpenPlayScene(Stage& stage, CourseType course = CourseType::NumRecog,
                                          int levelIndex = 0) {
    GameInfoSet::isShuPing = true;
    GameInfoSet::isJiaoZhun = true;
    auto camera = std::make_unique<VirtualPadCamera>(VirtualPadCamera::ModesFor(true));
    std::shared_ptr<VirtualPad> pad = camera->sharedPad();
    stage.engine->SetCamera(std::move(camera));
    GameController::instance().SetCurrentCourseType(course);
    GameController::instance().curLevelIndex = levelIndex;
    PlayScene::SetOptions({.pad = pad, .deskSimulator = true});
    PlayScene::Register();
    engine::SceneManager::LoadScene(PlayScene::kBuildIndex);
    for (int i = 0; i < 3; ++i)
        stage.Frame();
    // Cards are read once the course has seen the pad clear.
    for (int i = 0; i < 600 && CourseController::Active() &&
                    CourseController::Active()->cycle.isNeedClearAtStart;
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stage.Frame();
    }
    return pad;
}

// The play scene's frames while twenty things pop up over 2 seconds, again as soon as they are
// all out.
void PlaySceneThingsPopping(benchmark::State& state, Stage& stage) {
    OpenPlayScene(stage);
    ArrayObjectsGenerator2* things = PlayScene::objects().things.get();
    bool shown = true;
    for (auto _ : state) {
        if (shown) {
            shown = false;
            things->ClearShowingObject();
            things->Generate({20}, "Images/Things", {"w001"}, false, 5, 2,
                             engine::Bind(things, [&shown] { shown = true; }));
        }
        stage.Frame();
    }
    engine::SceneManager::ClearScenes();
}

void BM_PlaySceneThingsPopping(benchmark::State& state) {
    Stage stage;
    PlaySceneThingsPopping(state, stage);
}
BENCHMARK(BM_PlaySceneThingsPopping)->Unit(benchmark::kMillisecond);

// The same frames through an accelerated renderer (run under a display, e.g. xvfb-run, where
// mesa gives one); skipped when only the software renderer can be had.
void BM_PlaySceneThingsPoppingAccelerated(benchmark::State& state) {
    Stage stage(Display::Window);
    SDL_RendererInfo info{};
    SDL_Renderer* renderer = stage.host.window().renderer();
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_ACCELERATED)) {
        state.SkipWithError("no accelerated renderer here (no display, or only software)");
        return;
    }
    state.SetLabel(info.name);
    PlaySceneThingsPopping(state, stage);
}
BENCHMARK(BM_PlaySceneThingsPoppingAccelerated)->Unit(benchmark::kMillisecond);

// Counting level 16 opens on the most things any counting question shows (12 and 8 of two
// kinds): the frames while they pop up and then while the question waits over all twenty.
void BM_CountingSceneTwentyThings(benchmark::State& state) {
    Stage stage;
    OpenPlayScene(stage, CourseType::CountNum, 15);
    for (int i = 0; i < 90; ++i)
        stage.Frame();
    ArrayObjectsGenerator2* things = PlayScene::objects().things.get();
    for (auto _ : state)
        stage.Frame();
    state.counters["things"] = static_cast<double>(things->showingSprites.size());
    engine::SceneManager::ClearScenes();
}
BENCHMARK(BM_CountingSceneTwentyThings)->Unit(benchmark::kMillisecond);

void BM_CardToRingFrames(benchmark::State& state) {
    Stage stage;
    std::shared_ptr<VirtualPad> pad = OpenPlayScene(stage);
    ObjectDetectedShow* display = PlayScene::objects().detectedShow.get();
    auto paced = [&stage] {
        const auto start = std::chrono::steady_clock::now();
        stage.Frame();
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    };
    int64_t frames = 0, cards = 0;
    int digit = 1;
    for (auto _ : state) {
        pad->AddCard(
            static_cast<vision::CardFace>(static_cast<int>(vision::CardFace::Digit0) + digit), 105,
            150);
        digit = digit % 9 + 1;
        int n = 0;
        while (!display->IsWaiting() && n < 600) {
            paced();
            ++n;
        }
        frames += n;
        ++cards;
        state.PauseTiming();
        pad->Clear();
        for (int i = 0; i < 240 && (display->IsWaiting() || !display->centerText().empty()); ++i)
            paced();
        state.ResumeTiming();
    }
    state.counters["frames_to_ring"] = cards ? static_cast<double>(frames) / cards : 0;
    engine::SceneManager::ClearScenes();
}
BENCHMARK(BM_CardToRingFrames)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
}  // namespace cardmath::sdl

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
