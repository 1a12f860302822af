// A two-scene flow built the way the app's scenes are: a loader with a progress bar, a
// persistent manager, a button and the back key, all driven through the harness.
#include <gtest/gtest.h>

#include "engine/AsyncOperation.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/SingleInstance.h"
#include "engine/Slider.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
// Lives across scene switches, so its counter adds up over each load in the test. The base class
// makes it reachable through Instance().
class GameManager : public SingleInstance<GameManager> {
public:
    int scenesSeen = 0;

protected:
    void Awake() override {
        GameObject::DontDestroyOnLoad(gameObject());
        // The event is static and outlives any scene, so the lambda is tied to this component as
        // its owner and is dropped with it.
        SceneManager::sceneLoaded().AddListener(this, [this](Scene) { ++scenesSeen; });
    }
};

// What the loader's bar showed, kept outside the scene that dies.
std::vector<float> g_shown;

class Loader : public Component {
public:
    // Set by BuildStart after AddComponent returns; the routine uses it without a null check.
    Slider* bar = nullptr;

    Routine LoadMenu() {
        auto op = SceneManager::LoadSceneAsync(1);
        // Held before the first suspension, so the switch cannot come early. Held progress stops
        // at exactly 0.9, which is what ends the loop below.
        op->set_allowSceneActivation(false);
        while (op->progress() < 0.9f) {
            bar->set_value(op->progress());
            g_shown.push_back(op->progress());
            co_await NextFrame{};
        }
        co_await WaitSeconds{0.5};  // the bar stays full for a moment
        op->set_allowSceneActivation(true);
        // The switch destroys this object while the routine is suspended here, so the routine is
        // dropped, not resumed.
        co_await op;
        // Never reached: this component went with the old scene.
        ADD_FAILURE() << "a routine of a destroyed scene resumed";
    }

protected:
    void Start() override {
        auto* start = gameObject()->Find("BtnStart")->GetComponent<Button>();
        start->onClick().AddListener(this, [this] { StartCoroutine(LoadMenu()); });
    }
};

class BackKey : public Component {
protected:
    void Update() override {
        if (Input::GetKeyUp(KeyCode::Escape))
            SceneManager::LoadScene(0);
    }
};

GameObject* MakeCanvas() {
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    return canvas;
}

Button* MakeButton(GameObject* parent, const char* name) {
    auto* o = GameObject::CreateUI(name, parent);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}

void BuildStart() {
    // The start scene is built twice in this test. The second time the persistent manager is still
    // there, so no other is made.
    if (!GameManager::Instance())
        GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* canvas = MakeCanvas();
    MakeButton(canvas, "BtnStart");
    auto* barObject = GameObject::CreateUI("Bar", canvas);
    barObject->rectTransform()->set_anchoredPosition({0, -300});
    auto* loader = canvas->AddComponent<Loader>();
    loader->bar = barObject->AddComponent<Slider>();
}

void BuildMenu() {
    auto* canvas = MakeCanvas();
    MakeButton(canvas, "BtnCount");
    canvas->AddComponent<BackKey>();
}
}  // namespace

TEST(SceneFlow, LoaderProgressPersistentManagerAndBackKey) {
    harness::Harness h;
    // The scene table is static, so entries left by another test are removed first.
    SceneManager::ClearScenes();
    SceneManager::AddScene(0, "Start", BuildStart);
    SceneManager::AddScene(1, "Menu", BuildMenu);
    SceneManager::LoadScene(0);
    // A requested load happens at the end of a frame, so the manager exists only after this step.
    h.Step();
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(h.Tap("/Canvas/BtnStart"));
    g_shown.clear();
    ASSERT_TRUE(h.RunUntil([] { return SceneManager::GetActiveScene().buildIndex == 1; }, 3));
    // Equal neighbours pass too: the bar may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(g_shown.begin(), g_shown.end()));
    EXPECT_GE(g_shown.size(), 2u);
    EXPECT_EQ(GameObject::FindByPath("/Canvas/BtnStart"), nullptr);
    EXPECT_NE(GameObject::FindByPath("/Canvas/BtnCount"), nullptr);
    EXPECT_EQ(GameManager::Instance(), manager);

    h.PressBack();
    h.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
    EXPECT_NE(GameObject::FindByPath("/Canvas/BtnStart"), nullptr);
    EXPECT_EQ(GameManager::Instance(), manager);  // not made twice
    // The first load counts because the manager subscribes in Awake while the scene is being
    // built, before sceneLoaded is raised.
    EXPECT_EQ(manager->scenesSeen, 3);            // start, menu, start again
    SceneManager::ClearScenes();
}
