/*
 * Checks that a bound function runs only while its owner lives, whether the owner is a game
 * object, a component or a plain struct holding a LifeAnchor. Bind ties a lambda to the owner, and
 * each call then either runs it or does nothing. Since owner and callback die apart, the tests
 * keep the callback beyond the owner and count the calls. The last one does this through the
 * engine's own operations and tweens.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/AsyncOperation.h"
#include "engine/Callback.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
class CallbackHost : public Component {};

struct PlainOwner {
    LifeAnchor life;
};
}  // namespace

TEST(Callback, RunsWhileTheOwnerLivesAndNeverAfter) {
    harness::Harness h;
    GameObject* object = GameObject::Create("Owner");
    CallbackHost* host = object->AddComponent<CallbackHost>();
    int calls = 0;
    Callback<void(int)> onObject = Bind(object, [&](int n) { calls += n; });
    // Weighted by ten so the sum tells who ran: 1 from the object and 10 from the component make
    // 11.
    Callback<void(int)> onComponent = Bind(host, [&](int n) { calls += 10 * n; });
    onObject(1);
    onComponent(1);
    EXPECT_EQ(calls, 11);

    GameObject::Destroy(object);
    // Destroy only marks the object, and the step's end removes it.
    h.Step();
    EXPECT_FALSE(onObject.alive());
    EXPECT_FALSE(onComponent.alive());
    onObject(1);
    onComponent(1);
    EXPECT_EQ(calls, 11);
}

TEST(Callback, PlainOwnersEmptyAndUnownedCallbacks) {
    int calls = 0;
    Callback<void()> fromPlain;
    {
        PlainOwner owner;
        fromPlain = Bind(owner.life, [&] { ++calls; });
        // A copied owner is a new life: the callback still follows the original.
        PlainOwner copy = owner;
        (void)copy;
        fromPlain();
    }
    fromPlain();
    EXPECT_EQ(calls, 1);

    Callback<void()> empty;
    EXPECT_FALSE(empty);
    empty();  // does nothing

    Callback<void()> nullOwner(static_cast<const Object*>(nullptr), [&] { ++calls; });
    nullOwner();
    EXPECT_EQ(calls, 1);

    auto unowned = Callback<void()>::Unowned([&] { ++calls; });
    unowned();
    EXPECT_EQ(calls, 2);
}

TEST(Callback, ACallbackThatClearsItselfWhileRunningFinishes) {
    PlainOwner owner;
    // The lambda holds its own share of the counter and reads it after reset(), so a count of 1
    // shows the running function outlasted the reset.
    auto state = std::make_shared<int>(0);
    Callback<void()> self;
    self = Bind(owner.life, [&self, state] {
        self.reset();  // destroys the stored function mid-call
        ++*state;
    });
    self();
    EXPECT_EQ(*state, 1);
    EXPECT_FALSE(self);
}

// The engine's own "call me later" APIs: an operation's completion and a tween's, each
// registered by an owner that is destroyed before the end.
TEST(Callback, EngineCompletionsSkipAnOwnerDestroyedFirst) {
    harness::Harness h({0.1});
    for (bool destroyOwner : {false, true}) {
        SCOPED_TRACE(destroyOwner ? "owner destroyed" : "owner alive");
        GameObject* owner = GameObject::Create("Controller");
        GameObject* target = GameObject::Create("Target");
        int operationCalls = 0;
        int tweenCalls = 0;
        auto operation = std::make_shared<AsyncOperation>();
        operation->OnCompleted(Bind(owner, [&] { ++operationCalls; }));
        // The wait belongs to the target, so it goes on without the owner and what is skipped is
        // the bound call.
        Tweens::Wait(target, 0.2f).OnComplete(Bind(owner, [&] { ++tweenCalls; }));
        if (destroyOwner)
            GameObject::Destroy(owner);
        h.Step();
        operation->Complete();
        h.RunFor(0.5);
        EXPECT_EQ(operationCalls, destroyOwner ? 0 : 1);
        EXPECT_EQ(tweenCalls, destroyOwner ? 0 : 1);
        GameObject::Destroy(target);
        // In the other case the owner went in the first step, so its pointer must not be used
        // again.
        if (!destroyOwner)
            GameObject::Destroy(owner);
        h.Step();
    }
}
