// The main menu's account bar, the login panel and the logout question drawn by the real SDL
// drawer in both orientations, written as PNGs (into $CARDMATH_SHOTS_DIR when set, else a
// temporary folder) and checked at known pixels. Driven by taps and typing.
#include <gtest/gtest.h>

#include "HeadlessShots.h"

#include <string>
#include <tuple>

#include "account/AccountPanels.h"
#include "account/DataManager.h"
#include "account/PimMainUI.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "harness/Harness.h"
#include "scenes/MainMenu.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

namespace cardmath {
namespace {

using engine::GameObject;
using Rgb = HeadlessShots::Rgb;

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
        EXPECT_TRUE(shots.isOpen());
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
    }

    static bool Portrait() { return std::get<0>(GetParam()); }
    // Writes the frame, after checking that every label shown under `root` fits its box.
    void Shoot(const std::string& name, const std::string& root) {
        ExpectLabelsFit(GameObject::FindByPath(root));
        EXPECT_FALSE(
            shots.Shoot(h.engine().drawList(), name + "-" + std::get<1>(GetParam())).empty())
            << name;
    }
    void ExpectLabelsFit(GameObject* object) {
        ASSERT_TRUE(object);
        if (!object->activeInHierarchy())
            return;
        auto* text = object->GetComponent<engine::Text>();
        if (text && !text->text().empty() &&
            !object->parent()->GetComponent<engine::InputField>()) {
            const engine::Vec2 need =
                shots.MeasureText(text->text(), text->font(), text->fontSize());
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
        return shots.AtScreen(c, h.engine().drawList().screenHeight);
    }
    bool Shown(const std::string& path) {
        GameObject* o = GameObject::FindByPath(path);
        return o && o->activeInHierarchy();
    }

    harness::Harness h;
    HeadlessShots shots{Portrait(), "account"};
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
