// Every screen of the journey drawn by the real SDL drawer and written as PNGs (into
// $CARDMATH_SHOTS_DIR when set, else a temporary folder), portrait and landscape, and
// checked to show something at the places a child taps. Built a second time to draw into a
// real window on an X server of the test's own (CARDMATH_SHOTS_IN_WINDOW).
#include "AppFlowFixture.h"
#include "HeadlessShots.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "cards/CardFace.h"
#include "content/UserLevelInfo.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KeyCode.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Texture2D.h"
#include "recognition/ObjectDetector.h"
#include "scenes/AppScenes.h"
#include "scenes/LevelMap.h"
#include "sdl/SdlHost.h"
#include "sdl/SdlRenderBackend.h"
#include "shell/GameInfoSet.h"

#ifdef CARDMATH_SHOTS_IN_WINDOW
#include "VirtualDisplay.h"
#endif

namespace cardmath {
namespace {

namespace fs = std::filesystem;

#ifdef CARDMATH_SHOTS_IN_WINDOW
constexpr bool kInWindow = true;
#else
constexpr bool kInWindow = false;
#endif

class AppScreensShot : public AppFlowFixture, public ::testing::WithParamInterface<bool> {
protected:
    AppScreensShot() {
        const char* dir = std::getenv("CARDMATH_SHOTS_DIR");
        m_dir =
            dir ? fs::path(dir)
                : fs::temp_directory_path() / ("cardmath-app-shots-" + std::to_string(getpid()));
        m_keep = dir != nullptr;
        fs::create_directories(m_dir);
        sdl::HostOptions options;
        options.window.display = sdl::Display::Headless;
        options.audio = false;
#ifdef CARDMATH_SHOTS_IN_WINDOW
        if (!m_display.ready())
            return;  // the test skips
        setenv("DISPLAY", m_display.name().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        options.window.display = sdl::Display::Window;  // upright at first, as the app opens
#endif
        EXPECT_TRUE(m_host.Open(options));
        m_backend = std::make_unique<sdl::SdlRenderBackend>(m_host);
    }
    // A real window takes a new size from the X server a little later, and its renderer
    // with the window's size event: drawing before that would draw into the old size.
    void AwaitWindowSize() {
        int width = 0, height = 0;
        int settled = 0;
        for (int i = 0; i < 400 && settled < 20; ++i) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            SDL_GetRendererOutputSize(m_host.window().renderer(), &width, &height);
            const bool sized =
                width == engine::Screen::width() && height == engine::Screen::height();
            settled = sized ? settled + 1 : 0;
            usleep(5000);
        }
        EXPECT_EQ(settled, 20) << "the window stayed " << width << " x " << height;
        // The GL drawable takes the new size at a buffer swap, as the app's next frame does.
        m_backend->Render(h().engine().drawList());
        SDL_RenderPresent(m_host.window().renderer());
    }
    // False (and the test skips) when a real window was asked for and there is no X server.
    bool Ready() {
#ifdef CARDMATH_SHOTS_IN_WINDOW
        if (!m_display.ready())
            return false;
#endif
        EXPECT_EQ(m_host.window().display(),
                  kInWindow ? sdl::Display::Window : sdl::Display::Headless);
        return true;
    }
    ~AppScreensShot() override {
        if (!m_keep)
            fs::remove_all(m_dir);
    }
    void Shoot(const std::string& name) {
        h().RunFor(0.6);  // tweens and the camera picture settle
        m_host.window().SetOrientation(engine::Screen::isPortrait() ? sdl::Orientation::Portrait
                                                                    : sdl::Orientation::Landscape);
        if (kInWindow)
            AwaitWindowSize();
        m_backend->Render(h().engine().drawList());
        const auto path = m_dir / ((kInWindow ? "window-" : "") + name +
                                   (GetParam() ? "-portrait" : "-landscape") + ".png");
        EXPECT_TRUE(m_host.window().SaveScreenshot(path.string())) << path;
        EXPECT_GT(fs::file_size(path), 4000u) << path;
    }
    // The last shot's pixel at an engine screen point (origin bottom-left).
    HeadlessShots::Rgb At(engine::Vec2 screen) {
        return HeadlessShots::At(
            m_host, static_cast<int>(screen.x),
            static_cast<int>(static_cast<float>(engine::Screen::height()) - screen.y));
    }

#ifdef CARDMATH_SHOTS_IN_WINDOW
    VirtualDisplay m_display;  // before the host, which closes its window first
#endif
    fs::path m_dir;
    bool m_keep = false;
    sdl::SdlHost m_host;
    std::unique_ptr<sdl::SdlRenderBackend> m_backend;
};

TEST_P(AppScreensShot, EveryScreenOfTheJourney) {
    if (!Ready())
        GTEST_SKIP() << "Xvfb is not installed";
    const bool portrait = GetParam();
    const std::string layout = portrait ? "Content" : "Content-Hp";
    UserLevelInfo::instance().InitializeData();
    ASSERT_TRUE(UserLevelInfo::instance().LevelPassed(CourseType::CountNum, 0, 3));
    Launch();
    Shoot("1-language");
    TapPath("/Canvas/PimSelectLanguageUI/ImgBg/BtnHy");
    Shoot("2-consent");
    TapPath("/Canvas/PimYinShi/Content/ToggleGou");
    TapPath("/Canvas/PimYinShi/Content/BtnOk");
    Shoot("3-orientation");
    TapPath(portrait ? "/Canvas/PimStartUI/content/BtnSetShuPing"
                     : "/Canvas/PimStartUI/content/BtnSetHengPing");
    CalibrateWithCard2();
    pad().AddCard(vision::CardFace::Digit2, 105, 150);
    Shoot("4-calibration");
    {
        // The back button stands clear of the title bar beside it.
        const std::string screen = "/Canvas/PimJiaoZhengUI/" + layout;
        engine::GameObject* back = engine::GameObject::FindByPath(screen + "/Btn_Back");
        engine::GameObject* title = engine::GameObject::FindByPath(screen + "/ImgTitile");
        ASSERT_TRUE(back && title);
        const auto b = back->rectTransform()->GetWorldCorners();
        const auto t = title->rectTransform()->GetWorldCorners();
        const bool beside = b[2].x + 4 <= t[0].x;
        const bool under = b[2].y + 4 <= t[0].y;
        EXPECT_TRUE(beside || under) << "back button right " << b[2].x << ", title left " << t[0].x;
        EXPECT_GE(b[0].x, 4) << "the back button is off the screen's edge";

        // The camera picture stays inside its rounded frame: just outside its corners and
        // its edges the frame shows, not the screen behind the frame.
        engine::GameObject* frame = engine::GameObject::FindByPath(screen + "/ImgKuang");
        engine::GameObject* view =
            engine::GameObject::FindByPath(screen + "/ImgMask/RawImageWebCam");
        ASSERT_TRUE(frame && view);
        const auto f = frame->rectTransform()->GetWorldCorners();
        const auto v = view->rectTransform()->GetWorldCorners();
        const HeadlessShots::Rgb behind = At({f[0].x - 3, f[0].y - 3});
        const float left = v[0].x - 2, right = v[2].x + 2, low = v[0].y - 2, high = v[2].y + 2;
        const float midX = (left + right) / 2, midY = (low + high) / 2;
        const engine::Vec2 around[] = {{left, low}, {left, high}, {right, high}, {right, low},
                                       {midX, low}, {midX, high}, {left, midY},  {right, midY}};
        for (const engine::Vec2& p : around)
            EXPECT_NE(At(p), behind)
                << "the picture stands out of its frame at " << p.x << ", " << p.y;
    }
    TapPath("/Canvas/PimJiaoZhengUI/" + layout + "/ImgTitile");
    // The corrected view is made from a frame the camera delivers while it is shown.
    ASSERT_TRUE(Until([] {
        const ObjectDetector* detector = ObjectDetector::Instance();
        return detector && detector->texDst && detector->texDst->version() > 1;
    }));
    Shoot("5-calibration-corrected");
    // The developer panel refusing a field that is no number.
    TapPath("/Canvas/JiaoZhengDstImgUI/Point2y");
    for (int i = 0; i < 3; ++i)
        h().PressKey(engine::KeyCode::Backspace);
    h().TypeText("-");
    TapPath("/Canvas/JiaoZhengDstImgUI/BtnDataSave");
    Shoot("5-calibration-panel-refused");
    TapPath("/Canvas/PimJiaoZhengUI/" + layout + "/ImgTitile");  // the panel closes
    ASSERT_FALSE(Shown("/Canvas/JiaoZhengDstImgUI"));
    TapPath("/Canvas/PimJiaoZhengUI/" + layout + "/BtnNext");
    Shoot("6-loading");
    {
        // The waiting dots bob under the label's words, never over them, and over the bar.
        engine::GameObject* waiting =
            engine::GameObject::FindByPath("/Canvas/PrepareData/WaitingAnimation");
        ASSERT_TRUE(waiting && waiting->activeInHierarchy());
        const auto* label = waiting->Find("Text")->GetComponent<engine::Text>();
        const auto l = label->rectTransform()->GetWorldCorners();
        const float scale = (l[2].x - l[0].x) / label->rectTransform()->rect().width;
        const engine::Vec2 words = m_backend->MeasureText(
            label->text(), label->font(), static_cast<int>(label->fontSize() * scale + 0.5f));
        const float wordsBottom = (l[0].y + l[2].y) / 2 - words.y / 2;
        std::vector<engine::GameObject*> dots;
        for (auto* image : waiting->GetComponentsInChildren<engine::Image>())
            if (image->gameObject()->name() == "Dot")
                dots.push_back(image->gameObject());
        ASSERT_EQ(dots.size(), 3u);
        engine::GameObject* bar = engine::GameObject::FindByPath("/Canvas/PrepareData/Slider");
        ASSERT_TRUE(bar && bar->activeInHierarchy());
        const float barTop = bar->rectTransform()->GetWorldCorners()[2].y;
        for (int step = 0; step < 10; ++step) {
            for (engine::GameObject* dot : dots) {
                const auto d = dot->rectTransform()->GetWorldCorners();
                EXPECT_LT(d[2].y, wordsBottom) << "a dot over the words at step " << step;
                EXPECT_GT(d[0].y, barTop) << "a dot on the bar at step " << step;
            }
            h().RunFor(0.1);
        }
    }
    ASSERT_TRUE(UntilScene(AppScenes::kMainMenu));
    pad().Clear();
    Shoot("7-menu");
    TapPath(portrait ? "/Canvas/MainUI/Content/Btn_Count" : "/Canvas/MainUI/Content-hp/Btn_Count");
    ASSERT_TRUE(UntilScene(AppScenes::kLevelMap));
    Shoot("8-level-map");
    {
        // Each level's caption stands clear of the other levels' icons, stars and captions,
        // and the guide clear of every icon and caption.
        auto box = [](engine::GameObject* o) {  // a mirrored guide has its corners swapped
            const auto c = o->rectTransform()->GetWorldCorners();
            return engine::Rect{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                                std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
        };
        auto gap = [](const engine::Rect& a, const engine::Rect& b) {
            return std::max({b.x - (a.x + a.width), a.x - (b.x + b.width), b.y - (a.y + a.height),
                             a.y - (b.y + b.height)});
        };
        struct MapLevel {
            std::vector<engine::Rect> icon;  // the round icon and its stars
            engine::Rect caption;
        };
        std::vector<MapLevel> levels;
        for (int level = 1; Icon(level); ++level) {
            LevelDescribe* icon = Icon(level);
            MapLevel parts{{box(icon->gameObject())}, box(icon->describeText->gameObject())};
            for (const auto& star : icon->starts)
                if (star->activeInHierarchy())
                    parts.icon.push_back(box(star.get()));
            levels.push_back(parts);
        }
        ASSERT_GE(levels.size(), 6u);
        constexpr float kClear = 4;
        for (size_t a = 0; a < levels.size(); ++a) {
            for (size_t b = 0; b < levels.size(); ++b) {
                if (a == b)
                    continue;
                EXPECT_GE(gap(levels[a].caption, levels[b].caption), kClear)
                    << "captions of levels " << a + 1 << " and " << b + 1;
                for (const engine::Rect& part : levels[b].icon)
                    EXPECT_GE(gap(levels[a].caption, part), kClear)
                        << "caption of level " << a + 1 << " on level " << b + 1;
            }
        }
        engine::GameObject* guide =
            engine::GameObject::FindByPath("/Canvas/Map/BackgroundImage/Cartoon_Panan");
        ASSERT_TRUE(guide && guide->activeInHierarchy());
        // Where it stands now, then beside every other level it can stand at, back home last.
        LevelGenerator* map = LevelGenerator::Instance();
        ASSERT_NE(map, nullptr);
        const int32_t home = map->guideLevel;
        for (int32_t at = -1; at < static_cast<int32_t>(levels.size()); ++at) {
            if (at >= 0)
                map->PlaceGuide(at);
            for (size_t a = 0; a < levels.size(); ++a) {
                EXPECT_GE(gap(box(guide), levels[a].caption), kClear)
                    << "guide at " << at + 1 << " on caption " << a + 1;
                for (const engine::Rect& part : levels[a].icon)
                    EXPECT_GE(gap(box(guide), part), kClear)
                        << "guide at " << at + 1 << " on level " << a + 1;
            }
        }
        map->PlaceGuide(home);
    }
    TapPath("/Canvas/Map/BackgroundImage/Level5");
    Shoot("9-level-map-locked");
    TapPath("/Canvas/UI/" + std::string(portrait ? "Btn_Back" : "Btn_Back-hp"));
    ASSERT_TRUE(UntilScene(AppScenes::kMainMenu));
    TapPath(portrait ? "/Canvas/MainUI/Content/Btn_Help" : "/Canvas/MainUI/Content-hp/Btn_Help");
    ASSERT_TRUE(UntilScene(AppScenes::kHelp));
    Shoot("10-help");
}

INSTANTIATE_TEST_SUITE_P(Orientations, AppScreensShot, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

}  // namespace
}  // namespace cardmath
