/*
 * Takes panels through their life: a request by resource path, the arrival in a later frame under
 * the overlay layer, and the routing of taps to button callbacks. Callbacks are bound to an owner
 * component, and one whose owner has gone is not called. The fixture registers the panel's
 * builder, lays out the canvas layers and starts the engine component, whose two child managers
 * are then reached through their shared instances.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "framework/ZebAssetManager.h"
#include "framework/ZebEngine.h"
#include "framework/ZebPanel.h"
#include "framework/ZebUIEventManager.h"
#include "framework/ZebUIManager.h"
#include "harness/Harness.h"

using namespace cardmath;
using engine::GameObject;

namespace {
// Does nothing itself; it gives the callbacks an owner that lives through the test.
class Caller : public engine::Component {};

// Asks for a panel and is closed in the same frame, before the template arrives.
class ClosingScreen : public engine::Component {
public:
    int* calls = nullptr;

protected:
    void Update() override {
        ZebPanel::CreateOverlayPanel(
            "UI/Panels/TestPanel",
            engine::Bind(this, [this](GameObject*, const std::any&) { ++*calls; }));
        // The request is still under way when its owner goes, so the callback above must not run.
        GameObject::Destroy(gameObject());
    }
};

// A panel template with two buttons, as the account screens register theirs.
class TestPanel : public ZebPanel {};

GameObject* BuildPanel(GameObject* parent) {
    GameObject* panel = GameObject::CreateUI("TestPanel", parent);
    panel->rectTransform()->Stretch();
    panel->AddComponent<TestPanel>();
    for (const char* name : {"BtnA", "BtnB"}) {
        GameObject* button = GameObject::CreateUI(name, panel);
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        button->rectTransform()->set_size({100, 60});
        // name[3] is the letter after Btn. The buttons sit 300 apart and are 100 wide, so a tap on
        // one cannot hit the other.
        button->rectTransform()->set_anchoredPosition({name[3] == 'A' ? -150.0f : 150.0f, 0});
    }
    return panel;
}

struct PanelFixture : ::testing::Test {
    harness::Harness h;
    Caller* caller = nullptr;

    void SetUp() override {
        engine::Resources::RegisterPrefab("UI/Panels/TestPanel", BuildPanel);
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        ZebUIManager::CreateLayers(canvas);
        GameObject::Create("Engine")->AddComponent<ZebEngine>();
        caller = GameObject::Create("Caller")->AddComponent<Caller>();
    }
    // The registry is static, so the entry is taken out again before the next test.
    void TearDown() override { engine::Resources::UnregisterPrefab("UI/Panels/TestPanel"); }
};
}  // namespace

TEST_F(PanelFixture, AnOverlayPanelArrivesInALaterFrameUnderTheOverlayLayerWithItsArgument) {
    GameObject* engineObject = ZebEngine::Instance()->gameObject();
    ASSERT_EQ(engineObject->childCount(), 2);
    EXPECT_EQ(engineObject->GetChild(0)->name(), "ZebAssetManager");
    EXPECT_EQ(engineObject->GetChild(1)->name(), "ZebUIManager");

    GameObject* arrived = nullptr;
    std::string passed;
    // The prefab was registered without the .prefab ending. The request finds it all the same, and
    // the panel is named after the path as asked, ending included.
    ZebPanel::CreateOverlayPanel("UI/Panels/TestPanel.prefab",
                                 engine::Bind(caller,
                                              [&](GameObject* panel, const std::any& a) {
                                                  arrived = panel;
                                                  passed = std::any_cast<std::string>(a);
                                              }),
                                 std::string("homework"));
    EXPECT_EQ(arrived, nullptr);  // never at once
    h.Step();
    h.Step();
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(passed, "homework");
    EXPECT_EQ(arrived->FullPath(), "/Canvas/UI/Overlay/TestPanel.prefab");
    // Neither number has a layer root, and the answer is null.
    EXPECT_EQ(ZebUIManager::Instance()->GetUIRoot(0), nullptr);
    EXPECT_EQ(ZebUIManager::Instance()->GetUIRoot(5), nullptr);
}

TEST_F(PanelFixture, TheClickRouterHonoursTheAllowedListAndRenamedPanelsKeepTheirRoutes) {
    GameObject* panelObject = nullptr;
    ZebPanel::CreateOverlayPanel(
        "UI/Panels/TestPanel",
        engine::Bind(caller, [&](GameObject* panel, const std::any&) { panelObject = panel; }));
    ASSERT_TRUE(h.RunUntil([&] { return panelObject != nullptr; }, 1.0));
    auto* panel = panelObject->GetComponent<TestPanel>();
    std::vector<std::string> clicks;
    // The route is wired by button name while the panel has its old name; the last argument comes
    // back to the callback on a click.
    panel->SetButtonCallback(
        "BtnA",
        engine::Bind(caller,
                     [&](const std::any& a) { clicks.push_back(std::any_cast<std::string>(a)); }),
        std::string("A"));
    panel->SetButtonCallback("BtnB",
                             engine::Bind(caller, [&](const std::any&) { clicks.push_back("B"); }));
    int postClicks = 0;
    ZebUIEventManager::Instance()->RegisterUiClickedEvent(caller,
                                                          [&](GameObject*) { ++postClicks; });
    // Renamed after wiring, as the account panels do.
    panelObject->set_name("LoginPanel");

    // The list holds full paths under the new name, so a click is matched against the button's
    // path at the time of the tap, not the one it had when wired.
    auto allowed = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{"/Canvas/UI/Overlay/LoginPanel/BtnA"});
    ZebUIEventManager::Instance()->AllowPartialClicks(allowed);
    ASSERT_TRUE(h.Tap("/Canvas/UI/Overlay/LoginPanel/BtnB"));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(postClicks, 0);
    ASSERT_TRUE(h.Tap("/Canvas/UI/Overlay/LoginPanel/BtnA"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    EXPECT_EQ(postClicks, 1);

    ZebUIEventManager::Instance()->AllowAllClicks();
    ASSERT_TRUE(h.Tap("/Canvas/UI/Overlay/LoginPanel/BtnB"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

TEST_F(PanelFixture, PanelsWhoseCallerWentOrWereCancelledNeverAppearAndMissingOnesAnswerNull) {
    // Both callbacks share this counter, so zero at the end proves that neither the closed screen
    // nor the cancelled request was answered.
    int calls = 0;
    GameObject::Create("Closing")->AddComponent<ClosingScreen>()->calls = &calls;
    auto request = ZebPanel::CreateOverlayPanel(
        "UI/Panels/TestPanel",
        engine::Bind(caller, [&](GameObject*, const std::any&) { ++calls; }));
    request->Cancel();
    engine::LogCapture log;
    bool answered = false;
    // Starts as a non-null marker that is not dereferenced, so the null below can only have come
    // from the callback.
    GameObject* missing = reinterpret_cast<GameObject*>(1);
    ZebPanel::CreateOverlayPanel("UI/Panels/NoSuchPanel",
                                 engine::Bind(caller, [&](GameObject* panel, const std::any&) {
                                     answered = true;
                                     missing = panel;
                                 }));
    // About 12 frames, the first of which runs the screen's Update and so makes its request.
    h.RunFor(0.2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(GameObject::FindByPath("/Canvas/UI/Overlay/TestPanel"), nullptr);
    EXPECT_TRUE(answered);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.Contains("bad async asset:UI/Panels/NoSuchPanel"));
}

TEST_F(PanelFixture, ASecondEngineStandsDownWithItsManagers) {
    ZebEngine* first = ZebEngine::Instance();
    ZebUIManager* ui = ZebUIManager::Instance();
    ZebAssetManager* assets = ZebAssetManager::Instance();
    // The second engine must give way without replacing the shared instances; the frame after it
    // lets its object be removed.
    GameObject::Create("Engine2")->AddComponent<ZebEngine>();
    h.Step();
    EXPECT_EQ(ZebEngine::Instance(), first);
    EXPECT_EQ(ZebUIManager::Instance(), ui);
    EXPECT_EQ(ZebAssetManager::Instance(), assets);
    EXPECT_EQ(GameObject::FindByName("Engine2"), nullptr);
    EXPECT_TRUE(first->gameObject()->isPersistent());
}
