/*
 * Checks two ways of loading assets: the pooled loader that answers at once, and ResourcesManager,
 * which answers through callbacks, usually a frame later. Temporary files supply the assets, and
 * stepping the harness lets pending loads finish. Counters in the callbacks show how often each
 * request was answered, so the position of every Step call matters to the expected numbers. Found
 * assets and misses are both covered, because the loaders treat a miss differently: a remembered
 * null, no call at all, or a call with null.
 */
#include "TempAssets.h"
#include "content/MyResourcesSimpleManager.h"
#include "content/ResourcesManager.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

// The start of a 1 x 1 PNG: the engine reads a picture's size from its header.
std::string Png() {
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0,    0,
                                   13,   'I', 'H', 'D', 'R',  0,    0,    0,    1,    0,    0,
                                   0,    1,   8,   6,   0,    0,    0,    0x1f, 0x15, 0xc4, 0x89};
    // The length is passed because the data contains zero bytes; building the string from the
    // pointer alone would stop at the first of them.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}
const std::string kPng = Png();

class ResourceLoadingTest : public ::testing::Test {
protected:
    // The pool is shared and remembers misses too, so entries from another test would change both
    // the answers and poolSize. Clearing again afterwards keeps these temporary assets out of
    // later tests.
    void SetUp() override { MyResourcesSimpleManager::instance().Clear(); }
    void TearDown() override { MyResourcesSimpleManager::instance().Clear(); }
    testing::TempAssets assets;
};

TEST_F(ResourceLoadingTest, CachedLoadsReturnTheSameAssetAndRememberWhatIsMissing) {
    assets.Write("Images/Things/w001.png", kPng);
    auto& loader = MyResourcesSimpleManager::instance();
    auto first = loader.LoadResources<const engine::Sprite>("Images/Things", "w001");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 1);
    EXPECT_EQ(loader.LoadResources<const engine::Sprite>("Images/Things", "w001"), first);

    EXPECT_EQ(loader.LoadResources<const engine::Sprite>("Images/Things", "w404"), nullptr);
    assets.Write("Images/Things/w404.png", kPng);  // appears later: not looked for again
    EXPECT_EQ(loader.LoadResources<const engine::Sprite>("Images/Things", "w404"), nullptr);
    // The two entries are the loaded "w001" and the remembered miss "w404"; repeated requests add
    // nothing.
    EXPECT_EQ(loader.poolSize(), 2u);

    assets.WriteWav("Audios/Things/w001", 0.5);
    auto clip = loader.LoadResources<engine::AudioClip>("Audios/Things", "w001");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST_F(ResourceLoadingTest, AsyncLoadsAnswerOnceAndBundlesThatCannotBeOpenedAnswerNone) {
    harness::Harness h;
    assets.Write("ConfigData/Note.json", "[1]");
    ResourcesManager* manager = ResourcesManager::Instance();
    ASSERT_NE(manager, nullptr);
    engine::LifeAnchor owner;
    int calls = 0;
    int second = 0;
    ResourcesManager::Asset got;
    manager->LoadAssetFromResources<const engine::TextAsset>(
        "ConfigData", "Note",
        engine::Bind(owner,
                     [&](ResourcesManager::Asset a, int tag) {
                         ++calls;
                         got = a;
                         EXPECT_EQ(tag, 7);
                     }),
        7);
    // This asks for the same asset before any Step, while the first request is still loading. Only
    // the first callback will run.
    manager->LoadAssetFromResources<const engine::TextAsset>(
        "ConfigData", "Note", engine::Bind(owner, [&](ResourcesManager::Asset, int) { ++second; }),
        8);
    EXPECT_EQ(calls, 0) << "answers a frame later";
    h.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second, 0) << "a second request while loading gets no answer";
    ASSERT_NE(got, nullptr);
    // Asset does not carry the concrete type, so the cast must name the type that was requested.
    EXPECT_EQ(static_cast<const engine::TextAsset*>(got.get())->text, "[1]");
    // Pooled now: answered at once.
    manager->LoadAssetFromResources<const engine::TextAsset>(
        "ConfigData", "Note", engine::Bind(owner, [&](ResourcesManager::Asset, int) { ++second; }),
        8);
    // The counter moves from 0 to 1 without a Step, which shows that a pooled asset is answered
    // inside the call itself.
    EXPECT_EQ(second, 1);

    int missing = 0;
    manager->LoadAssetFromResources<const engine::TextAsset>(
        "ConfigData", "Nothing",
        engine::Bind(owner, [&](ResourcesManager::Asset, int) { ++missing; }), 0);
    h.Step();
    EXPECT_EQ(missing, 0) << "a missing asset calls nothing";
    // A failed load must also leave the loading list; since a request for an asset still loading
    // gets no answer, a stale entry could silence later ones.
    EXPECT_TRUE(manager->loadingObjects.empty());

    engine::LogCapture log;
    int bundles = 0;
    // Unlike a missing resource, a bundle that cannot be opened does call back, with a null asset,
    // so callers must check for null.
    manager->LoadAssetFromAssetBundle<const engine::TextAsset>(
        (assets.root() / "no-such-bundle").string(), "Note",
        engine::Bind(owner,
                     [&](ResourcesManager::Asset a, int) {
                         ++bundles;
                         EXPECT_EQ(a, nullptr);
                     }),
        0);
    h.Step();
    EXPECT_EQ(bundles, 1);
    EXPECT_EQ(log.Count("Load Bundle Faile Error:", engine::LogLevel::Error), 1);

    assets.Write("bundle/Readme.json", "[2]");
    // A plain folder serves as the bundle here, and the asset is named without its extension.
    manager->LoadAssetFromAssetBundle<const engine::TextAsset>(
        (assets.root() / "bundle").string(), "Readme",
        engine::Bind(owner,
                     [&](ResourcesManager::Asset a, int) {
                         ++bundles;
                         // A failed ASSERT returns from this lambda only. The test goes on, but
                         // the null asset is not dereferenced.
                         ASSERT_NE(a, nullptr);
                         EXPECT_EQ(static_cast<const engine::TextAsset*>(a.get())->text, "[2]");
                     }),
        0);
    h.Step();
    // The count runs on from the failed bundle: one call for that and one for this.
    EXPECT_EQ(bundles, 2);

    // The nested calls run from the inside out, giving PreLoadObjects, then Clips below it, then
    // Child.
    engine::GameObject::Create(
        "Child", engine::GameObject::Create("Clips", engine::GameObject::Create("PreLoadObjects")));
    engine::GameObject* handed = nullptr;
    // This overload hands over an object already in the scene. No Step follows, so the callback
    // must have run before the call returns.
    manager->LoadResources<const engine::TextAsset>(
        "Clips", "Child", [&](engine::GameObject* o, int) { handed = o; }, 0);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->name(), "Child");
}

}  // namespace
}  // namespace cardmath
