#pragma once

#include "MenuBar.h"
#include "ServiceFixture.h"
#include "account/AccountPanels.h"
#include "account/PimMainUI.h"
#include "account/TipLine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "shell/GameInfoSet.h"

#include <gtest/gtest.h>

#include <string>

namespace cardmath::account::test {

using engine::GameObject;

constexpr const char* kBar = "/Canvas/MainUI/AccountBar";
constexpr const char* kPanel = "/Canvas/UI/Overlay/LoginPanel";

// The account bar in a menu-like scene: the canvas with its panel layers, the framework's
// engine, the bar in its place at the top right; the real server on loopback.
class AccountBarTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        GameInfoSet::isShuPing = true;
        GameInfoSet::isLoginSuccess = false;
        GameInfoSet::isEnterFromHomework = false;
        AccountPanels::Register();
        bar = BuildMenuBar();
    }
    void TearDown() override {
        AccountPanels::Unregister();
        GameInfoSet::isLoginSuccess = false;
        ServiceTest::TearDown();
    }

    // The menu shows the bar, as it does when it starts.
    void ShowBar() {
        bar->SetActive(true);
        bed.harness().Frames(1);
    }
    bool Shown(const std::string& path) {
        GameObject* object = GameObject::FindByPath(path);
        return object && object->activeInHierarchy() && !object->isDestroying();
    }
    bool LoggedInButtons() {
        return !Shown(std::string(kBar) + "/BtnLogin") && Shown(std::string(kBar) + "/BtnReport") &&
               Shown(std::string(kBar) + "/BtnHomework") &&
               Shown(std::string(kBar) + "/BtnLoginout");
    }
    bool LoggedOutButtons() {
        return Shown(std::string(kBar) + "/BtnLogin") && !Shown(std::string(kBar) + "/BtnReport") &&
               !Shown(std::string(kBar) + "/BtnHomework") &&
               !Shown(std::string(kBar) + "/BtnLoginout");
    }
    std::string BarTip() {
        PimMainUI* ui = PimMainUI::Instance();
        return ui->tipLine()->visible() ? ui->imgMaskText->text() : std::string();
    }
    std::string PanelTip() {
        GameObject* tip = GameObject::FindByPath(std::string(kPanel) + "/Content/TextTip");
        return tip && tip->activeInHierarchy() ? tip->GetComponent<engine::Text>()->text() : "";
    }
    bool Tap(const std::string& path) { return bed.harness().Tap(path); }
    void TypeInto(const std::string& field, const std::string& text) {
        ASSERT_TRUE(Tap(std::string(kPanel) + "/Content/" + field));
        bed.harness().TypeText(text);
    }
    // The bar logged out (nothing stored but the name) and its login panel opened.
    void OpenLoginPanel() {
        data.SetPassword("");
        ShowBar();
        ASSERT_TRUE(Tap(std::string(kBar) + "/BtnLogin"));
        ASSERT_TRUE(bed.RunUntil([&] { return Shown(kPanel); }));
        bed.harness().Frames(1);
    }
    // Logs in on the panel with the password; the tip the answer left. A refusal may come
    // back within the tap's own frames, so the loading tip is not always there to see. The
    // field is emptied for the next try.
    std::string TryPassword(const std::string& password) {
        TypeInto("InputPassword", password);
        EXPECT_TRUE(Tap(std::string(kPanel) + "/Content/BtnLogin"));
        EXPECT_TRUE(bed.RunUntil([&] { return PanelTip() != texts().loading; }));
        GameObject::FindByPath(std::string(kPanel) + "/Content/InputPassword")
            ->GetComponent<engine::InputField>()
            ->set_text("");
        return PanelTip();
    }
    // After a refusal the panel stays usable: no mask, the tip gone after 3 seconds, back
    // closes it, the bar still offers the login.
    void ExpectPanelUsable() {
        EXPECT_FALSE(
            GameObject::FindByPath(std::string(kPanel) + "/Content/ImageMask")->activeSelf());
        EXPECT_TRUE(LoggedOutButtons());
        bed.harness().RunFor(3.2);
        EXPECT_EQ(PanelTip(), "");
        ASSERT_TRUE(Tap(std::string(kPanel) + "/Content/BtnBack"));
        bed.harness().Frames(1);
        EXPECT_FALSE(Shown(kPanel));
    }

    std::string TextAt(const std::string& path) {
        GameObject* object = GameObject::FindByPath(path);
        return object ? object->GetComponent<engine::Text>()->text() : "<none>";
    }

    GameObject* bar = nullptr;
    engine::LogCapture log;
};

}  // namespace cardmath::account::test
