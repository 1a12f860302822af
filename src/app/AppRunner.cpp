#include "AppRunner.h"

#include <cstdio>
#include <memory>

#include "DemoUi.h"
#include "content/MyDataManager.h"
#include "content/UserLevelInfo.h"
#include "courses/GameController.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DataFolders.h"
#include "engine/Engine.h"
#include "engine/HttpBackend.h"
#include "engine/ImageCodec.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SecretStore.h"
#include "platform/camera/CameraChoice.h"
#include "platform/camera/VirtualPadCamera.h"
#include "platform/folders/DesktopDataFolders.h"
#include "platform/http/CurlHttpBackend.h"
#include "platform/secrets/SecretStores.h"
#include "scenes/AppScenes.h"
#include "scenes/DetectionScene.h"
#include "scenes/JourneyChild.h"
#include "scenes/PlayScene.h"
#include "scenes/ScriptedChild.h"
#include "sdl/SdlAudio.h"
#include "sdl/SdlAudioBackend.h"
#include "sdl/SdlHost.h"
#include "sdl/SdlImageCodec.h"
#include "sdl/SdlPlatform.h"
#include "sdl/SdlRenderBackend.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Stepped by exactly a frame each frame, and waiting out the frame in real time as well.
class PacedSteppedClock final : public engine::Clock {
public:
    double Now() const override { return m_stepped.Now(); }
    void AwaitFrame(double frameSeconds) override {
        m_real.AwaitFrame(frameSeconds);
        m_stepped.AwaitFrame(frameSeconds);
    }

private:
    engine::ManualClock m_stepped;
    engine::RealClock m_real;
};

// Keeps the drawer's text measures (layouts depend on them) and draws nothing.
class UndrawnFrames final : public engine::RenderBackend {
public:
    explicit UndrawnFrames(std::unique_ptr<engine::RenderBackend> drawer)
        : m_drawer(std::move(drawer)) {}
    void Render(const engine::DrawList&) override {}
    engine::Vec2 MeasureText(std::string_view text, std::string_view font,
                             int fontSize) const override {
        return m_drawer->MeasureText(text, font, fontSize);
    }

private:
    std::unique_ptr<engine::RenderBackend> m_drawer;
};

// Headless runs and screenshots stop after this many frames unless told otherwise:
// long enough for start-up tweens and sounds to be under way.
constexpr int kShortRunFrames = 90;
// A scripted child that has not finished after this long is stuck.
constexpr int kAutoplayFrameLimit = 60 * 60 * 20;

// Opens the play scene of the course, with the desk simulator and, when asked, the scripted
// child when the cards come from the virtual pad. False (and a message) for a course not built
// yet.
bool OpenPlayScene(const AppOptions& options, std::shared_ptr<VirtualPad> pad) {
    GameInfoSet::isShuPing = !options.landscape;
    auto& game = GameController::instance();
    game.SetCurrentCourseType(options.course);
    game.curLevelIndex = options.level - 1;
    PlayScene::Options play;
    play.pad = pad;
    play.deskSimulator = !options.noDesk;
    play.autoplay = !options.autoplay       ? PlayScene::Autoplay::Off
                    : options.autoplayWrong ? PlayScene::Autoplay::WrongFirst
                                            : PlayScene::Autoplay::Right;
    PlayScene::SetOptions(play);
    PlayScene::Register();
    if (!PlayScene::HasCourse(options.course)) {
        engine::Log::Error("cardmath: this course has no play screen yet");
        return false;
    }
    if (options.course == CourseType::NumRecog && options.level != 1)
        engine::Log::Info("cardmath: number recognition is free play; --level is ignored");
    return engine::SceneManager::LoadScene(PlayScene::kBuildIndex);
}

// Opens the start scene, the app as a family meets it, with the desk simulator when the cards
// come from the virtual pad.
bool OpenStartScene(const AppOptions& options, std::shared_ptr<VirtualPad> pad) {
    AppScenes::Options scenes;
    scenes.pad = std::move(pad);
    scenes.deskSimulator = !options.noDesk;
    scenes.autoplay = options.autoplay;
    AppScenes::SetOptions(scenes);
    AppScenes::UsePadCameraFor(!options.landscape);
    AppScenes::Register();
    return engine::SceneManager::LoadScene(AppScenes::kStart);
}

}  // namespace

int AppRunner::Run(const AppOptions& options) {
    // Before anything opens a file of the child's.
    engine::DataFolders::Install(std::make_unique<DesktopDataFolders>());
    sdl::SdlHost host;
    sdl::HostOptions hostOptions;
    hostOptions.window.display = options.headless ? sdl::Display::Headless : sdl::Display::Window;
    hostOptions.window.orientation =
        options.landscape ? sdl::Orientation::Landscape : sdl::Orientation::Portrait;
    if (!host.Open(hostOptions)) {
        engine::Log::Error("cardmath: cannot open a window or an offscreen surface");
        return 1;
    }
    const bool headless = host.window().display() == sdl::Display::Headless;
    if (headless) {
        engine::Log::Info("cardmath: running headless (no window, software renderer)");
    }
    if (!host.audio())
        engine::Log::Info("cardmath: no sound device; sounds are silent");

    // Headless time is stepped, so a run of n frames shows what n frames at 60 Hz would.
    // Stepped time outruns the camera and the recogniser: a headless run of the detection
    // scene lets real time pass as the frames say.
    engine::EngineConfig config;
    if (headless && options.detection)
        config.clock = std::make_unique<PacedSteppedClock>();
    else if (headless)
        config.clock = std::make_unique<engine::ManualClock>();
    config.platform = host.CreatePlatform();
    if (host.audio())
        config.audio = std::make_unique<sdl::SdlAudioBackend>(*host.audio());
    config.screenWidth = host.window().width();
    config.screenHeight = host.window().height();
    config.dpi = host.window().dpi();
    config.render = std::make_unique<sdl::SdlRenderBackend>(host);
    // Nobody sees a headless demo's frames: they are laid out and measured, not drawn.
    if (headless && options.autoplay && options.screenshot.empty())
        config.render = std::make_unique<UndrawnFrames>(std::move(config.render));
    // The scripted child lays its cards on the virtual pad.
    config.camera = CameraChoice::FromSettings(options.autoplay ? "pad" : options.camera,
                                               options.mirrorFlip, options.landscape)
                        .Make();
    std::shared_ptr<VirtualPad> pad;
    if (auto* padCamera = dynamic_cast<VirtualPadCamera*>(config.camera.get()))
        pad = padCamera->sharedPad();
    // On the virtual pad a few cards lie ready, so the detection scene has something to read.
    if (pad && options.detection) {
        pad->AddCard(vision::CardFace::Digit3, 50, 100);
        pad->AddCard(vision::CardFace::Plus, 105, 100);
        pad->AddCard(vision::CardFace::Digit4, 160, 100);
    }
    engine::Engine engine(std::move(config));
    // The classroom service's client and the store for the account's secrets.
    engine::HttpBackend::Install(std::make_unique<http::CurlHttpBackend>());
    engine::SecretStore::Install(
        secrets::OpenPlatformSecretStore(engine::Application::persistentDataPath()));
    engine::ImageCodec::Install(std::make_unique<sdl::SdlImageCodec>());

    // The content and the child's progress are in memory before the first screen, as the
    // start scene's loader will want them; a broken table loads empty and is logged.
    MyDataManager::instance();
    UserLevelInfo::instance();

    if (options.demoUi) {
        DemoUi::Build();
    } else if (options.detection) {
        DetectionScene::Build(!options.landscape);
    } else if (!options.courseGiven) {
        OpenStartScene(options, pad);
        if (options.autoplay)
            JourneyChild::Create(!options.landscape);
    } else if (!OpenPlayScene(options, pad)) {
        std::fprintf(stderr, "cardmath: the chosen course has no play screen yet\n");
        engine::HttpBackend::Install(nullptr);
        engine::SecretStore::Install(nullptr);
        return 2;
    }

    int frames = options.frames;
    if (frames < 0 && !options.autoplay && (headless || !options.screenshot.empty()))
        frames = kShortRunFrames;
    if (frames < 0 && options.autoplay && headless)
        frames = kAutoplayFrameLimit;
    int exitCode = 0;
    std::string autoplaySummary;
    engine::FrameLoop loop;
    loop.maxFrames = frames;
    loop.frameSeconds = kFrameSeconds;
    loop.afterFrame = [&](int frame) {
        // A screenshot shows a button held down, which needs the laid-out canvas.
        if (frame == 0 && !options.screenshot.empty() && options.demoUi)
            DemoUi::HoldButton();
        if (options.autoplay && options.screenshot.empty()) {
            // The journey ends back on the map; a course's child when its level ends.
            JourneyChild* journey = JourneyChild::Instance();
            ScriptedChild* child = ScriptedChild::Instance();
            if (journey ? journey->finished() : child && child->finished()) {
                autoplaySummary = journey ? journey->summary() : child->summary();
                return false;
            }
        }
        if (frame == frames - 1 && !options.screenshot.empty()) {
            if (host.window().SaveScreenshot(options.screenshot)) {
                engine::Log::Info("cardmath: screenshot written to ", options.screenshot);
            } else {
                exitCode = 1;
            }
        }
        return true;
    };
    engine.Run(loop);
    engine::HttpBackend::Install(nullptr);
    engine::SecretStore::Install(nullptr);
    if (options.autoplay && options.screenshot.empty()) {
        if (autoplaySummary.empty()) {
            const JourneyChild* journey = JourneyChild::Instance();
            if (journey && !journey->lastScreen().empty())
                std::fprintf(stderr, "cardmath: the journey stopped at the %s screen\n",
                             journey->lastScreen().c_str());
            else
                std::fprintf(stderr, "cardmath: the scripted child did not finish\n");
            return 1;
        }
        std::printf("%s\n", autoplaySummary.c_str());
        std::fflush(stdout);
    }
    return exitCode;
}

}  // namespace cardmath
