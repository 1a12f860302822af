#pragma once

#include "ServiceFixture.h"
#include "account/AccountPanels.h"
#include "account/PimMainUI.h"
#include "account/TipLine.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "framework/ZebEngine.h"
#include "framework/ZebUIManager.h"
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
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* root = GameObject::CreateUI("MainUI", canvas);
        root->rectTransform()->Stretch();
        bar = GameObject::CreateUI("AccountBar", root);
        bar->rectTransform()->SetAnchors({1, 1}, {1, 1});
        bar->rectTransform()->set_pivot({1, 1});
        bar->rectTransform()->set_anchoredPosition({-16, -16});
        bar->rectTransform()->set_size({420, 90});
        PimMainUI::Build(bar);
        ZebUIManager::CreateLayers(canvas);
        GameObject::Create("ZebEngine")->AddComponent<ZebEngine>();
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

    std::string TextAt(const std::string& path) {
        GameObject* object = GameObject::FindByPath(path);
        return object ? object->GetComponent<engine::Text>()->text() : "<none>";
    }

    GameObject* bar = nullptr;
    engine::LogCapture log;
};

}  // namespace cardmath::account::test
