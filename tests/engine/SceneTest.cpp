/*
 * Checks when a scene switch happens and what survives it, for direct and asynchronous loads. The
 * fixture registers two small scenes as build functions; a test requests a load and then steps the
 * harness, because the switch comes at a frame's end and not inside the call. The scene table is
 * static, so it is cleared both before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/SceneManager.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
// Samples the progress once per frame from Update, so the number of samples equals the number of
// frames stepped while an operation is set.
class Progress : public Component {
public:
    std::vector<float> seen;
    std::shared_ptr<AsyncOperation> op;

protected:
    void Update() override {
        if (op)
            seen.push_back(op->progress());
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearScenes();
        SceneManager::AddScene(0, "Start", [] { GameObject::Create("StartRoot"); });
        SceneManager::AddScene(1, "Menu", [] {
            GameObject::Create("MenuRoot");
            GameObject::Create("Child", GameObject::Create("MenuPanel"));
        });
    }
    void TearDown() override { SceneManager::ClearScenes(); }
    harness::Harness h;
};
}  // namespace

TEST_F(SceneTest, SwitchKeepsPersistentObjectsAndDropsTheRest) {
    ASSERT_TRUE(SceneManager::LoadScene(0));
    h.Step();
    EXPECT_EQ(SceneManager::GetActiveScene(), (Scene{0, "Start"}));
    auto* keeper = GameObject::Create("Keeper");
    GameObject::Create("KeeperChild", keeper);
    GameObject::DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so it can be tested after the switch where a
    // raw pointer would dangle.
    Ref<GameObject> start(GameObject::FindByPath("/StartRoot"));
    ASSERT_TRUE(start);
    std::vector<Scene> loaded;
    // Added after the first load, so only Menu is recorded. It has no owner and captures a local
    // by reference, so it must be removed before the test returns.
    const auto id = SceneManager::sceneLoaded().AddListener([&](Scene s) { loaded.push_back(s); });
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_TRUE(start);  // not before the frame ends
    h.Step();
    SceneManager::sceneLoaded().RemoveListener(id);
    EXPECT_FALSE(start);
    EXPECT_NE(GameObject::FindByPath("/Keeper/KeeperChild"), nullptr);
    EXPECT_TRUE(keeper->isPersistent());
    EXPECT_NE(GameObject::FindByPath("/MenuPanel/Child"), nullptr);
    EXPECT_EQ(loaded, (std::vector<Scene>{{1, "Menu"}}));
}

TEST_F(SceneTest, AsyncLoadReportsRisingProgressAndSwitchesAtAFrameEnd) {
    SceneManager::LoadScene(0);
    h.Step();
    auto* watcher = GameObject::Create("Watcher");
    // The watcher must outlive the switch, since its component is still read after scene 0 is
    // gone.
    GameObject::DontDestroyOnLoad(watcher);
    auto* progress = watcher->AddComponent<Progress>();
    progress->op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(progress->op);
    int frames = 0;
    while (!progress->op->isDone() && frames < 10) {
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
        h.Step();
        ++frames;
    }
    EXPECT_EQ(frames, SceneManager::asyncLoadFrames());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(progress->op->progress(), 1.0f);
    // Update runs before the switch at the frame's end, so even the last frame adds a sample, and
    // that sample is still below 1.
    ASSERT_EQ(progress->seen.size(), static_cast<std::size_t>(frames));
    for (std::size_t i = 1; i < progress->seen.size(); ++i)
        EXPECT_GT(progress->seen[i], progress->seen[i - 1]);
    EXPECT_LT(progress->seen.back(), 1.0f);
}

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
    auto op = SceneManager::LoadSceneAsync(1);
    op->set_allowSceneActivation(false);
    h.Frames(10);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.9f);  // exactly: loaders wait for progress >= 0.9
    op->set_allowSceneActivation(true);
    h.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // One error comes from the lookup by index and one from the lookup by name.
    EXPECT_EQ(capture.Count("no scene", LogLevel::Error), 2);
}
