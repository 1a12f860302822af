#include "TempAssets.h"
#include "content/DataController.h"
#include "content/MyDataManager.h"
#include "content/MyLevelDataMgr.h"
#include "content/Singleton.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/SceneManager.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using engine::GameObject;

class Loader : public Singleton<Loader> {
public:
    static constexpr const char* className = "Loader";
};

class SceneObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::ClearScenes();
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
    first->playMode = 39;
    ASSERT_TRUE(engine::SceneManager::LoadScene(1));
    h.Step();
    h.Step();
    EXPECT_EQ(MyLevelDataMgr::Instance(), first);
    EXPECT_EQ(MyLevelDataMgr::Instance()->playMode, 39);
    int managers = 0;
    for (auto* root : h.engine().sceneRoots())
        managers += static_cast<int>(root->GetComponentsInChildren<MyLevelDataMgr>().size());
    EXPECT_EQ(managers, 0) << "the second scene's manager removed itself";
}

TEST_F(SceneObjectsTest, DataControllerReloadsTheTablesWhenItStarts) {
    testing::TempAssets assets;
    assets.Write("ConfigData/CountNumber.json", "[{},{}]");
    MyDataManager::instance().InitializeData();
    ASSERT_EQ(MyDataManager::instance().countLevelData.size(), 2u);
    assets.Write("ConfigData/CountNumber.json", "[{},{},{}]");
    GameObject::Create("Data")->AddComponent<DataController>();
    h.Step();
    EXPECT_EQ(MyDataManager::instance().countLevelData.size(), 3u);
}

// The accessor's quitting flag is process-wide, so its cases run in order in one test.
TEST_F(SceneObjectsTest, SingletonFindsCreatesAndStopsAfterItsInstanceIsDestroyed) {
    engine::LogCapture log;
    auto* placed = GameObject::Create("Placed")->AddComponent<Loader>();
    EXPECT_EQ(Loader::Instance(), placed);
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Placed"));
    EXPECT_EQ(Loader::Instance(), placed);
    GameObject::Destroy(placed->gameObject());
    h.Step();
    EXPECT_EQ(Loader::Instance(), nullptr);
    EXPECT_EQ(log.Count("[Singleton] Instance 'Loader' already destroyed on application quit. "
                        "Won't create again - returning null.",
                        engine::LogLevel::Warning),
              1);
}

class Maker : public Singleton<Maker> {
public:
    static constexpr const char* className = "Maker";
};

class Twin : public Singleton<Twin> {
public:
    static constexpr const char* className = "Twin";
};

TEST_F(SceneObjectsTest, SingletonCreatesAPersistentObjectOrComplainsAboutTwo) {
    engine::LogCapture log;
    Maker* made = Maker::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) Maker");
    EXPECT_TRUE(made->gameObject()->isPersistent());
    EXPECT_EQ(Maker::Instance(), made);

    GameObject::Create("One")->AddComponent<Twin>();
    GameObject::Create("Two")->AddComponent<Twin>();
    EXPECT_NE(Twin::Instance(), nullptr);
    EXPECT_EQ(log.Count("there should never be more than 1 singleton", engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace cardmath
