/*
 * Checks when component hooks run and in what order, from waking to destruction, including objects
 * that are created or destroyed inside a hook. Recorder components write each hook call to one
 * shared list, and the tests compare it with the exact sequence expected. Waking happens as soon
 * as a component is added to an active object. Start and the updates wait for a step, and
 * destruction waits for the end of a step or for the engine's teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DelayedCalls.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/SingleInstance.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
// Shared by every Recorder and kept from test to test, so a test must clear it before the calls it
// wants to compare.
std::vector<std::string> g_calls;

// Records every hook as "<label>.<hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : m_label(std::move(label)) {}
    std::function<void()> onUpdate;

protected:
    void Awake() override { g_calls.push_back(m_label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(m_label + ".OnEnable"); }
    void Start() override { g_calls.push_back(m_label + ".Start"); }
    void Update() override {
        g_calls.push_back(m_label + ".Update");
        // Runs after the call is recorded, so whatever it causes shows up behind this Update in
        // the list.
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { g_calls.push_back(m_label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(m_label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(m_label + ".OnDestroy"); }

private:
    std::string m_label;
};

// Passes itself as the template argument, so the instance is looked up by this type.
class Manager : public SingleInstance<Manager> {};

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("bad frame"); }
};
}  // namespace

TEST(Lifecycle, HookOrderAcrossFrames) {
    harness::Harness h;
    g_calls.clear();
    auto* a = GameObject::Create("A")->AddComponent<Recorder>("a");
    GameObject::Create("B")->AddComponent<Recorder>("b");
    // No frame has run yet: adding a component to an active object wakes and enables it before
    // AddComponent returns.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();
    // A component added during an Update starts (and first updates) on the next frame.
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        GameObject::Create("C")->AddComponent<Recorder>("c");
    };
    h.Step();
    // All starts come before the first update. c wakes in the middle of a's update, so its two
    // calls stand before b's, but it gets neither Update nor LateUpdate in this frame.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "c.Awake", "c.OnEnable",
                                        "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    g_calls.clear();
    h.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Start", "a.Update", "b.Update", "c.Update",
                                                 "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesAndStartsWhenActivated) {
    harness::Harness h;
    g_calls.clear();
    auto* parent = GameObject::Create("P");
    // Switched off before the child gets its component, so even Awake is held back.
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>("c");
    h.Frames(2);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Activating the parent wakes the child within the call itself, but Start still waits for the
    // next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    h.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
    g_calls.clear();
    parent->SetActive(false);
    h.Step();
    // OnDisable alone shows that the step after switching off runs no update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST(Lifecycle, DestroyIsDeferredToFrameEndAndRefsReadNull) {
    harness::Harness h;
    g_calls.clear();
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", root);
    auto* rec = child->AddComponent<Recorder>("c");
    // Taken while both objects live; after the step the raw pointers dangle and only the Refs may
    // be asked.
    Ref<GameObject> rootRef(root);
    Ref<Recorder> recRef(rec);
    h.Step();
    g_calls.clear();
    // The component destroys its own parent from inside its update, so removing anything at once
    // would pull the running object away.
    rec->onUpdate = [&] { GameObject::Destroy(root); };
    h.Step();
    // Still updated this frame (Destroy only marks), gone at the frame's end.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_EQ(recRef.get(), nullptr);
    EXPECT_EQ(h.engine().componentCount(), 0u);
    EXPECT_EQ(GameObject::FindByPath("/Root"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    harness::Harness h({0.1});
    Ref<GameObject> a(GameObject::Create("A"));
    Ref<GameObject> b(GameObject::Create("B"));
    GameObject::Destroy(a.get(), 0.5);
    GameObject::Destroy(b.get(), 0.5);
    GameObject::Destroy(b.get());  // the sooner one wins, the later call finds nothing
    h.RunFor(0.4);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    // The total is now 0.6, past the delay of 0.5.
    h.RunFor(0.2);
    EXPECT_FALSE(a);
    // The call still waiting for b must be used up too, without harm from b being long gone.
    EXPECT_EQ(h.engine().delayedCalls().count(), 0u);
}

TEST(Lifecycle, SingleInstanceRegistersOnWakeAndClearsOnDestroy) {
    harness::Harness h;
    auto* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    auto* manager = holder->AddComponent<Manager>();
    // The component exists but its object is inactive, so it has not woken and is not registered.
    EXPECT_EQ(Manager::Instance(), nullptr);
    holder->SetActive(true);
    EXPECT_EQ(Manager::Instance(), manager);
    GameObject::Destroy(holder);
    h.Step();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    harness::Harness h;
    LogCapture capture;
    g_calls.clear();
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("R")->AddComponent<Recorder>("r");
    h.Step();
    EXPECT_EQ(capture.Count("bad frame", LogLevel::Error), 1) << capture.Text();
    // The thrower was added first, so r's later LateUpdate shows that the exception stopped
    // neither the pass nor the frame.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "r.LateUpdate"), g_calls.end());
}

TEST(Lifecycle, EngineTeardownRunsDestroyHooks) {
    g_calls.clear();
    {
        harness::Harness h;
        GameObject::Create("A")->AddComponent<Recorder>("a");
        h.Step();
        // Drops the calls of the normal frame, so the list holds only what ending the harness
        // brings about at the closing brace.
        g_calls.clear();
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

namespace {
// Leaves a new object behind when it is destroyed.
class Spawner : public Component {
protected:
    // During teardown this adds an object after destruction has begun. Its Manager wakes and
    // registers itself, so the teardown has to destroy it as well or Instance() would point to
    // freed memory.
    void OnDestroy() override { GameObject::Create("Leftover")->AddComponent<Manager>(); }
};
}  // namespace

TEST(Lifecycle, ObjectsMadeWhileASceneIsTornDownGoWithItAndLeaveNoDanglingInstance) {
    {
        harness::Harness h;
        GameObject::Create("S")->AddComponent<Spawner>();
        h.Step();
    }
    // Asked after the harness is gone, when a leftover registration would show.
    EXPECT_EQ(Manager::Instance(), nullptr);
}

namespace {
// Adds a component to its own object and a child under it while it is being destroyed.
class Grower : public Component {
protected:
    void OnDestroy() override {
        // The object still counts as active while it is being destroyed, so both additions wake at
        // once, inside this hook.
        gameObject()->AddComponent<Recorder>("late");
        GameObject::Create("Kid", gameObject())->AddComponent<Recorder>("kid");
    }
};
}  // namespace

TEST(Lifecycle, WhatADestroyHookAddsToItsObjectGoesWithItsHooks) {
    harness::Harness h;
    auto* o = GameObject::Create("O");
    o->AddComponent<Grower>();
    h.Step();
    g_calls.clear();
    GameObject::Destroy(o);
    h.Step();
    // The Grower records nothing itself. The object's own late component is taken down fully
    // before the child's.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "kid.Awake",
                                                 "kid.OnEnable", "late.OnDisable", "late.OnDestroy",
                                                 "kid.OnDisable", "kid.OnDestroy"}));
    EXPECT_EQ(h.engine().componentCount(), 0u);
}

// Paths name objects step by step; an empty step anywhere names nothing, and ".." is only a
// name like any other.
TEST(Lifecycle, PathsFindObjectsByEachStepAndRefuseEmptySteps) {
    harness::Harness h;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    auto* dots = GameObject::Create("..", b);
    // This second B sits below an object with an empty name, so "A//B" would reach it if an empty
    // step were allowed to match.
    GameObject::Create("B", GameObject::Create("", a));  // reachable by no path
    // "/A/B/.." must give the child called ".." and not climb back to A.
    const std::pair<const char*, GameObject*> absolute[] = {
        {"/A", a},       {"A/B", b},        {"/A/B/..", dots}, {"", nullptr},    {"/", nullptr},
        {"A/", nullptr}, {"A//B", nullptr}, {"//A", nullptr},  {"/A/C", nullptr}};
    for (const auto& [path, found] : absolute)
        EXPECT_EQ(GameObject::FindByPath(path), found) << path;
    const std::pair<const char*, GameObject*> relative[] = {
        {"B", b}, {"B/..", dots}, {"", nullptr}, {"/B", nullptr}, {"B/", nullptr}};
    for (const auto& [path, found] : relative)
        EXPECT_EQ(a->Find(path), found) << path;
}
