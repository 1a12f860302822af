/*
 * Compares three ways of having one instance of a type. A Singleton is looked up when asked for
 * and made on a persistent object if none is placed; a Facade is a plain object made on first use;
 * a SingleInstance is registered as its component wakes and is never made on demand. Several cases
 * ask for the instance from inside its own set-up, where a second object or an endless wait could
 * arise.
 */
#include "engine/Facade.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/SingleInstance.h"
#include "engine/Singleton.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

// Each Singleton type has its own quitting flag, so each case below uses its own type.

class Loader : public engine::Singleton<Loader> {
public:
    static constexpr const char* className = "Loader";
};

TEST(Singleton, FindsCreatesAndStopsAfterItsInstanceIsDestroyed) {
    harness::Harness h;
    engine::LogCapture log;
    auto* placed = GameObject::Create("Placed")->AddComponent<Loader>();
    EXPECT_EQ(Loader::Instance(), placed);
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Placed"));
    EXPECT_EQ(Loader::Instance(), placed);
    GameObject::Destroy(placed->gameObject());
    // Destruction takes effect at the frame's end, so the null result can be expected only after
    // this step.
    h.Step();
    EXPECT_EQ(Loader::Instance(), nullptr);
    EXPECT_EQ(log.Count("[Singleton] Instance 'Loader' already destroyed on application quit. "
                        "Won't create again - returning null.",
                        engine::LogLevel::Warning),
              1);
}

class Maker : public engine::Singleton<Maker> {
public:
    // Used in the name of the object that is made, here "(singleton) Maker", and in the warning
    // logged after destruction.
    static constexpr const char* className = "Maker";
};

class Twin : public engine::Singleton<Twin> {
public:
    static constexpr const char* className = "Twin";
};

TEST(Singleton, CreatesAPersistentObjectOrComplainsAboutTwo) {
    harness::Harness h;
    engine::LogCapture log;
    Maker* made = Maker::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) Maker");
    EXPECT_TRUE(made->gameObject()->isPersistent());
    EXPECT_EQ(Maker::Instance(), made);

    GameObject::Create("One")->AddComponent<Twin>();
    GameObject::Create("Two")->AddComponent<Twin>();
    // With two placed, one of them is still returned, and the error is logged once for the call.
    EXPECT_NE(Twin::Instance(), nullptr);
    EXPECT_EQ(log.Count("there should never be more than 1 singleton", engine::LogLevel::Error), 1);
}

// A made instance whose Awake asks for the instance (directly, as a loader reaching its own
// pool does) gets itself: no second object, no wait on the lock.
class SelfAsking : public engine::Singleton<SelfAsking> {
public:
    static constexpr const char* className = "SelfAsking";
    SelfAsking* seenInAwake = nullptr;

protected:
    void Awake() override { seenInAwake = Instance(); }
};

class AsksInUpdate : public engine::Component {
public:
    SelfAsking* got = nullptr;

protected:
    void Update() override {
        // Asks until it gets an instance, then keeps it, so the instance is made inside a running
        // frame.
        if (!got)
            got = SelfAsking::Instance();
    }
};

TEST(Singleton, AnAwakeThatAsksForTheInstanceGetsIt) {
    harness::Harness h;
    auto* asker = GameObject::Create("Asker")->AddComponent<AsksInUpdate>();
    h.Step();  // inside a frame, so a hang is caught by the harness's reaper
    ASSERT_NE(asker->got, nullptr);
    EXPECT_EQ(asker->got->seenInAwake, asker->got);
    // The made object is persistent, so counting under the persistent roots would show 2 if the
    // nested request had made another.
    int made = 0;
    for (GameObject* root : h.engine().persistentRoots())
        made += static_cast<int>(root->GetComponentsInChildren<SelfAsking>().size());
    EXPECT_EQ(made, 1);
}

class Table : public engine::Facade<Table> {
public:
    int loads = 0;
    Table* seenWhileLoading = nullptr;

private:
    friend class engine::Facade<Table>;
    // Private, with the base as friend, so an instance can be made only through instance().
    Table() = default;
    void OnCreated() {
        ++loads;
        // The nested call must return the object being set up without calling OnCreated again, or
        // this would recurse.
        seenWhileLoading = &instance();
    }
};

TEST(Facade, MadeOnceAndReachableFromItsOwnSetUp) {
    Table& table = Table::instance();
    EXPECT_EQ(&Table::instance(), &table);
    // Three calls to instance() have run by now, one of them nested, yet the set-up ran once.
    EXPECT_EQ(table.loads, 1);
    EXPECT_EQ(table.seenWhileLoading, &table);
}

class Controller : public engine::SingleInstance<Controller> {
public:
    Controller* seenInAwake = nullptr;

protected:
    void Awake() override { seenInAwake = Instance(); }
};

class Keeper : public engine::SingleInstance<Keeper, engine::SecondInstance::RemovesItself> {};

TEST(SingleInstance, RegisteredBeforeAwakeReplacedOrKeptAndClearedWhenGone) {
    harness::Harness h;
    auto* first = GameObject::Create("A")->AddComponent<Controller>();
    // Registration comes before Awake, so the component already finds itself there.
    EXPECT_EQ(first->seenInAwake, first);
    auto* second = GameObject::Create("B")->AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), second) << "the last to wake replaces";
    GameObject::Destroy(second->gameObject());
    h.Step();
    // The first Controller is still alive, but the slot is emptied and does not fall back to it.
    EXPECT_EQ(Controller::Instance(), nullptr) << "never points at a destroyed one";

    GameObject* parent = GameObject::Create("KeeperRoot");
    auto* kept = GameObject::Create("Keeper", parent)->AddComponent<Keeper>();
    // Only the child holds the Keeper, yet its root becomes persistent, since a child lives and
    // dies with its parent.
    EXPECT_TRUE(parent->isPersistent()) << "the first keeps its whole object";
    // Held by Ref because this object is about to destroy itself, which would leave a raw pointer
    // dangling.
    engine::Ref<GameObject> later = GameObject::Create("Later");
    later->AddComponent<Keeper>();
    h.Step();
    EXPECT_EQ(Keeper::Instance(), kept);
    EXPECT_FALSE(later) << "a later one removes its own object";
}

}  // namespace
