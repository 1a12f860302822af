/*
 * Checks two components whose effect depends on the engine running frames: a level data manager
 * that outlives scene loads, and a controller that reloads the content tables when it starts.
 * Scenes are registered and the first is loaded before each test, and Step lets the components
 * run.
 */
#include "TempAssets.h"
#include "content/DataController.h"
#include "content/MyDataManager.h"
#include "content/MyLevelDataMgr.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using engine::GameObject;

class SceneObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ClearScenes();
        // Both scenes create their own manager, so loading the second puts a newcomer beside the
        // survivor.
        engine::SceneManager::AddScene(
            0, "A", [] { GameObject::Create("Mgr")->AddComponent<MyLevelDataMgr>(); });
        engine::SceneManager::AddScene(
            1, "B", [] { GameObject::Create("Mgr")->AddComponent<MyLevelDataMgr>(); });
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        h.Step();
    }
    void TearDown() override { engine::SceneManager::ClearScenes(); }
    harness::Harness h;
};

TEST_F(SceneObjectsTest, TheFirstLevelDataManagerSurvivesSceneLoadsAndLaterOnesGo) {
    MyLevelDataMgr* first = MyLevelDataMgr::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->playMode, -1);
    // A value other than the initial -1 shows later that the same state survived, not a fresh
    // manager.
    first->playMode = 39;
    ASSERT_TRUE(engine::SceneManager::LoadScene(1));
    h.Step();
    h.Step();
    EXPECT_EQ(MyLevelDataMgr::Instance(), first);
    EXPECT_EQ(MyLevelDataMgr::Instance()->playMode, 39);
    int managers = 0;
    // The surviving manager is not under the scene's roots, so the expected count is 0, not 1.
    for (auto* root : h.engine().sceneRoots())
        managers += static_cast<int>(root->GetComponentsInChildren<MyLevelDataMgr>().size());
    EXPECT_EQ(managers, 0) << "the second scene's manager removed itself";
}

TEST_F(SceneObjectsTest, DataControllerReloadsTheTablesWhenItStarts) {
    testing::TempAssets assets;
    assets.Write("ConfigData/CountNumber.json", "[{},{}]");
    MyDataManager::instance().InitializeData();
    ASSERT_EQ(MyDataManager::instance().countLevelData.size(), 2u);
    // Changing the file alone leaves two rows in memory; the third can appear only through a
    // reload.
    assets.Write("ConfigData/CountNumber.json", "[{},{},{}]");
    GameObject::Create("Data")->AddComponent<DataController>();
    h.Step();
    EXPECT_EQ(MyDataManager::instance().countLevelData.size(), 3u);
}

}  // namespace
}  // namespace cardmath
