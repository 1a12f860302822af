// The main menu's account bar, the login panel and the logout question drawn by the real SDL
// drawer in both orientations, written as PNGs (into $CARDMATH_SHOTS_DIR when set, else a
// temporary folder) and checked at known pixels. Driven by taps and typing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include <unistd.h>

#include "account/AccountPanels.h"
#include "account/DataManager.h"
#include "account/PimMainUI.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "harness/Harness.h"
#include "scenes/MainMenu.h"
#include "sdl/SdlHost.h"
#include "sdl/SdlRenderBackend.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

namespace cardmath {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using Rgb = std::array<int, 3>;

// Orientation (portrait or not) and the interface language.
using Param = std::tuple<bool, std::string>;

class AccountShot : public ::testing::TestWithParam<Param> {
protected:
    AccountShot()
        : h(harness::Harness::Options{.frameSeconds = 1.0 / 60,
                                      .screenWidth = Portrait() ? 768 : 1024,
                                      .screenHeight = Portrait() ? 1024 : 768}) {
        GameInfoSet::isShuPing = Portrait();
        GameInfoSet::isLoginSuccess = false;
        GlobalValue::currentLang = std::get<1>(GetParam());
        DataManager::instance().ReloadData();
        const char* dir = std::getenv("CARDMATH_SHOTS_DIR");
        m_dir = dir ? fs::path(dir)
                    : fs::temp_directory_path() / ("cardmath-shots-" + std::to_string(getpid()));
        m_keep = dir != nullptr;
        fs::create_directories(m_dir);
        sdl::HostOptions options;
        options.window.display = sdl::Display::Headless;
        options.window.orientation =
            Portrait() ? sdl::Orientation::Portrait : sdl::Orientation::Landscape;
        options.audio = false;
        EXPECT_TRUE(m_host.Open(options));
        m_backend = std::make_unique<sdl::SdlRenderBackend>(m_host);
        AccountPanels::Register();
        MainMenuScene::Build();
        h.Frames(3);
    }
    ~AccountShot() override {
        AccountPanels::Unregister();
        GameInfoSet::isShuPing = true;
        GameInfoSet::isLoginSuccess = false;
        GlobalValue::currentLang = "EN";
        DataManager::instance().ReloadData();
        if (!m_keep)
            fs::remove_all(m_dir);
    }

    static bool Portrait() { return std::get<0>(GetParam()); }
    // Writes the frame, after checking that every label shown under `root` fits its box.
    void Shoot(const std::string& name, const std::string& root) {
        ExpectLabelsFit(GameObject::FindByPath(root));
        m_backend->Render(h.engine().drawList());
        const auto path = (m_dir / ("account-" + name + "-" + std::get<1>(GetParam()) +
                                    (Portrait() ? "-portrait" : "-landscape") + ".png"))
                              .string();
        EXPECT_TRUE(m_host.window().SaveScreenshot(path));
    }
    void ExpectLabelsFit(GameObject* object) {
        ASSERT_TRUE(object);
        if (!object->activeInHierarchy())
            return;
        auto* text = object->GetComponent<engine::Text>();
        if (text && !text->text().empty() &&
            !object->parent()->GetComponent<engine::InputField>()) {
            const engine::Vec2 need =
                m_backend->MeasureText(text->text(), text->font(), text->fontSize());
            const engine::Vec2 box = object->rectTransform()->rect().size();
            EXPECT_LE(need.x, box.x) << object->FullPath() << " \"" << text->text() << "\"";
            EXPECT_LE(need.y, box.y) << object->FullPath();
        }
        for (const auto& child : object->children())
            ExpectLabelsFit(child.get());
    }
    // The pixel at the centre of a UI object, or `dx` screen pixels right of it.
    Rgb AtUi(const std::string& path, float dx = 0) {
        engine::Vec2 c{};
        EXPECT_TRUE(h.CenterOf(path, c)) << path;
        c.x += dx;
        Uint8 px[4] = {};
        SDL_Rect one{static_cast<int>(c.x),
                     static_cast<int>(h.engine().drawList().screenHeight - c.y), 1, 1};
        SDL_RenderReadPixels(m_host.window().renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2]};
    }
    bool Shown(const std::string& path) {
        GameObject* o = GameObject::FindByPath(path);
        return o && o->activeInHierarchy();
    }

    harness::Harness h;
    fs::path m_dir;
    bool m_keep = false;
    sdl::SdlHost m_host;
    std::unique_ptr<sdl::SdlRenderBackend> m_backend;
};

const std::string kBar = "/Canvas/MainUI/AccountBar";

TEST_P(AccountShot, TheBarLoggedOutTheLoginPanelWithKoreanTypedAndTheBarLoggedIn) {
    ASSERT_TRUE(Shown(kBar + "/BtnLogin"));
    EXPECT_FALSE(Shown(kBar + "/BtnReport"));
    Shoot("bar-logged-out", kBar);
    const Rgb login = AtUi(kBar + "/BtnLogin", -45);
    EXPECT_GT(login[0], login[2] + 60) << "the yellow login button";

    const std::string panel =
        std::string("/Canvas/UI/Overlay/") + (Portrait() ? "LoginPanel" : "LoginPanelL");
    ASSERT_TRUE(h.Tap(kBar + "/BtnLogin"));
    ASSERT_TRUE(h.RunUntil([&] { return Shown(panel); }, 2));
    const std::string content = panel + (Portrait() ? "/Content" : "/Content-hp");
    ASSERT_TRUE(h.Tap(content + "/InputName"));
    h.TypeText("지우");
    ASSERT_TRUE(h.Tap(content + "/InputPassword"));
    h.TypeText("별빛");
    h.Frames(2);
    EXPECT_EQ(
        GameObject::FindByPath(content + "/InputName")->GetComponent<engine::InputField>()->text(),
        "지우");
    Shoot("login-typing", panel);
    const Rgb box = AtUi(content + "/BtnLogin", -160);
    EXPECT_EQ(box, (Rgb{255, 255, 255})) << "the panel's white box beside its login button";

    ASSERT_TRUE(h.Tap(content + "/BtnBack"));
    h.Frames(2);
    EXPECT_FALSE(Shown(panel));
    PimMainUI::Instance()->LoginSuccess();
    h.Frames(2);
    Shoot("bar-logged-in", kBar);
    const Rgb report = AtUi(kBar + "/BtnReport", -45);
    EXPECT_GT(report[2], report[0] + 40) << "the blue report button";

    ASSERT_TRUE(h.Tap(kBar + "/BtnLoginout"));
    h.Frames(2);
    const std::string dialog =
        std::string("/Canvas/UI/Overlay/") + (Portrait() ? "AlertDialog" : "AlertDialogL");
    ASSERT_TRUE(Shown(dialog));
    Shoot("logout-question", dialog);
}

INSTANTIATE_TEST_SUITE_P(OrientationsAndLanguages, AccountShot,
                         ::testing::Combine(::testing::Bool(), ::testing::Values("KO", "EN")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Portrait"
                                                                        : "Landscape") +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace cardmath
