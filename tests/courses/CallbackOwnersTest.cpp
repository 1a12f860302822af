/*
 * Starts six calls that take a completion, each once with a living owner and once with an owner
 * destroyed before the completion is due, and counts how often it arrives. A table row builds its
 * own objects, starts the call with the bound completion and may return an action that finishes
 * it. The loop then steps the harness, runs that action if there is one, and lets three seconds
 * pass before checking the count.
 */
#include "../content/TempAssets.h"
#include "content/MyResourcesSimpleManager.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/EndLevelDlg.h"
#include "courses/PlayResultAudio.h"
#include "courses/ResultAudio.h"
#include "courses/TopicCounter.h"
#include "engine/GameObject.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>
#include <functional>

namespace cardmath {
namespace {

using engine::GameObject;

// Every completion the courses hand out is bound to whoever asked: a controller destroyed
// while the narrator talks, the counter runs or the dialog is open is never called back.
class CallbackOwnersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource manager is a singleton that outlives the test, so it is cleared here before
        // the clips are written and again in TearDown.
        MyResourcesSimpleManager::instance().Clear();
        assets.WriteWav("Audios/T/half", 0.5);
        assets.WriteWav("Audios/Numbers1/3", 0.25);
        assets.WriteWav("Audios/UI/tick", 0.125);
    }
    void TearDown() override { MyResourcesSimpleManager::instance().Clear(); }

    // Declared before the harness, so the assets are made first and destroyed last, after the
    // harness that may play them.
    testing::TempAssets assets;
    harness::Harness h;
};

// One call under test; the name goes into the failure trace, since the rows share the same
// assertions.
struct OwnerCase {
    const char* name;
    // Starts the API on fresh objects; returns what a user does to finish it, if anything.
    std::function<std::function<void()>(engine::Callback<void()> done)> start;
};

TEST_F(CallbackOwnersTest, OwnerDestroyedFirstIsNeverCalled) {
    const OwnerCase cases[] = {
        {"narrator",
         [](engine::Callback<void()> done) -> std::function<void()> {
             auto* n = GameObject::Create("N")->AddComponent<AudioSimpleCountroller>();
             n->Play({"T/half"}, std::nullopt, false, std::move(done));
             return nullptr;
         }},
        {"result audio",
         [](engine::Callback<void()> done) -> std::function<void()> {
             auto* r = GameObject::Create("R")->AddComponent<ResultAudio>();
             r->PlayExpressAudio("3=3", std::move(done));
             return nullptr;
         }},
        {"answer speech",
         [](engine::Callback<void()> done) -> std::function<void()> {
             auto* s = GameObject::Create("S")->AddComponent<PlayResultAudio>();
             s->audioClip1 = {"T/half"};
             s->PlayAudio(0.25f, std::move(done));
             return nullptr;
         }},
        {"counter",
         [](engine::Callback<void()> done) -> std::function<void()> {
             auto* c = TopicCounter::Create(GameObject::CreateUI("Canvas"));
             c->SetProperty(true, 1, std::move(done));
             return nullptr;
         }},
        {"dialog next",
         [](engine::Callback<void()> done) -> std::function<void()> {
             auto* d = EndLevelDlg::Create(GameObject::CreateUI("Canvas"));
             d->ShowDlg(true, 1, std::move(done), nullptr);
             // The returned action runs a frame later, so it holds an engine reference to the
             // dialog, not a bare pointer.
             engine::Ref<EndLevelDlg> dlg(d);
             return [dlg] { dlg->NextLevelClicked(); };
         }},
        {"dialog replay",
         [](engine::Callback<void()> done) -> std::function<void()> {
             auto* d = EndLevelDlg::Create(GameObject::CreateUI("Canvas"));
             d->ShowDlg(false, 0, nullptr, std::move(done));
             engine::Ref<EndLevelDlg> dlg(d);
             return [dlg] { dlg->ReplayClicked(); };
         }},
    };
    for (const auto& c : cases) {
        // The living owner is the control: without its count of exactly 1, a count of 0 for the
        // destroyed one could just mean that the call never finishes.
        for (bool destroyOwner : {false, true}) {
            SCOPED_TRACE(std::string(c.name) +
                         (destroyOwner ? ", owner destroyed" : ", owner alive"));
            GameObject* owner = GameObject::Create("Controller");
            int calls = 0;
            auto finish = c.start(engine::Bind(owner, [&] { ++calls; }));
            if (destroyOwner)
                GameObject::Destroy(owner);
            // A frame passes after Destroy and before the finishing action, so the dialogs are
            // answered when the owner is already gone.
            h.Step();
            // The dialog rows need this action because they wait for a choice; the audio and
            // counter rows return nullptr and end as time runs.
            if (finish)
                finish();
            h.RunFor(3);
            EXPECT_EQ(calls, destroyOwner ? 0 : 1);
            // The lambda holds calls by reference, so the owner goes before that variable leaves
            // scope.
            if (!destroyOwner)
                GameObject::Destroy(owner);
            h.Step();
        }
    }
}

}  // namespace
}  // namespace cardmath
