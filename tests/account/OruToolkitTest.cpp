// The utility layer's start-up step, switchable log, button sound and touch picture viewer.
#include "account/LogManager.h"
#include "account/OruAssetManager.h"
#include "account/OruAudioManager.h"
#include "account/OruImageControl.h"
#include "account/OruInitManager.h"
#include "account/OruNetWorkManager.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputEvent.h"
#include "engine/LogCapture.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using engine::GameObject;

// Counts live root objects with this name, both persistent ones and those of the current scene.
// Children are not searched, and objects already being destroyed are skipped so that a pending
// removal does not count as a copy.
int CountNamed(const std::string& name) {
    int count = 0;
    for (GameObject* root : engine::Engine::Current()->persistentRoots())
        count += root->name() == name && !root->isDestroying();
    for (GameObject* root : engine::Engine::Current()->sceneRoots())
        count += root->name() == name && !root->isDestroying();
    return count;
}

TEST(OruInitManager, MakesTheManagersOnceAndRemovesItself) {
    harness::Harness h;
    // The Ref turns false when its object is destroyed, so it can still be tested after the step,
    // where a raw pointer would dangle.
    engine::Ref<GameObject> init = GameObject::Create("OruInitManager");
    init->AddComponent<Nodo::OruInitManager>();
    h.Step();
    EXPECT_FALSE(init) << "its object goes once it has woken";
    for (const char* name :
         {"OruAssetManager", "OruNetWorkManager", "OruUtilManager", "LogManager"})
        EXPECT_EQ(CountNamed(name), 1) << name;
    ASSERT_NE(Nodo::OruAssetManager::Instance(), nullptr);
    EXPECT_EQ(Nodo::OruAssetManager::strLocalPath, h.dataDir() + "/");
    EXPECT_NE(Nodo::OruNetWorkManager::Instance(), nullptr);
    EXPECT_NE(Nodo::LogManager::Instance(), nullptr);

    // A second one (the start scene again) finds them and makes no copies; a cleared flag
    // leaves its manager out.
    GameObject::Create("OruInitManager")->AddComponent<Nodo::OruInitManager>();
    h.Step();
    GameObject* quiet = GameObject::Create("OruInitManager");
    // Deactivated before the component is added, so that it does not wake yet and the flag can
    // still be changed. Waking happens at SetActive(true) below.
    quiet->SetActive(false);
    auto* init3 = quiet->AddComponent<Nodo::OruInitManager>();
    init3->bLogManager = false;
    // The manager from the first run has to be gone before the third one wakes. Otherwise the
    // count would stay at 1 whatever the flag said.
    GameObject::Destroy(GameObject::FindByName("LogManager"));
    h.Step();
    quiet->SetActive(true);
    h.Step();
    for (const char* name : {"OruAssetManager", "OruNetWorkManager", "OruUtilManager"})
        EXPECT_EQ(CountNamed(name), 1) << name;
    EXPECT_EQ(CountNamed("LogManager"), 0);
}

TEST(LogManager, WritesOnlyWhenShownAndNeverASecret) {
    engine::LogCapture log;
    // bShow is static and outlives the test, which is why it is set back to false after the last
    // line is written.
    Nodo::LogManager::bShow = false;
    Nodo::LogManager::Info("hidden line");
    EXPECT_FALSE(log.Contains("hidden line"));

    Nodo::LogManager::bShow = true;
    struct Case {
        const char* in;
        const char* out;
    };
    // Only the secret value is replaced: it ends at the next "&", quote or ";", and the text after
    // that stays. Names, keys and timestamps remain readable, and a line without secrets passes
    // through unchanged.
    const Case cases[] = {
        {"login user_name=kim&user_password=pa55&x=1", "login user_name=kim&user_password=***&x=1"},
        {"app_key=dev&timestamp=17&sign=0a1b2c", "app_key=dev&timestamp=17&sign=***"},
        {R"({"status":"SUCCESS","result":{"token":"t0k","name":"kim"}})",
         R"({"status":"SUCCESS","result":{"token":"***","name":"kim"}})"},
        {"Cookie: prefab_session=xyz; Path=/", "Cookie: ***; Path=/"},
        {"Set-Cookie: sid=1", "Set-Cookie: ***"},
        {"level 3 done in 42 s", "level 3 done in 42 s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Nodo::LogManager::Redact(c.in), c.out) << c.in;
        // Each line is also logged for real, so the checks below prove that Info() redacts by
        // itself and does not rely on its callers.
        Nodo::LogManager::Info(c.in);
    }
    Nodo::LogManager::bShow = false;
    EXPECT_TRUE(log.Contains("level 3 done in 42 s"));
    for (const char* secret : {"pa55", "0a1b2c", "t0k", "xyz", "sid=1"})
        EXPECT_FALSE(log.Contains(secret)) << secret << "\n" << log.Text();
}

TEST(OruAudioManager, ButtonSoundStartsOverOnEveryPress) {
    harness::Harness h;
    auto* manager = GameObject::Create("OruAudioManager")->AddComponent<Nodo::OruAudioManager>();
    // The clip lasts 0.5 seconds, so running for 0.6 seconds after the second press is enough for
    // it to end.
    manager->buttonSound = std::make_shared<engine::AudioClip>("click", "click.wav", 0.5, 22050, 1);
    manager->PlayButtonSound();
    h.Step();
    EXPECT_TRUE(manager->audio->isPlaying());
    EXPECT_EQ(manager->audio->clip(), manager->buttonSound);
    // The first sound is still playing here. A manager that layered its sounds would now hold two
    // voices.
    manager->PlayButtonSound();
    EXPECT_EQ(h.audio().voiceCount(), 1u) << "the press before is cut off";
    h.RunFor(0.6);
    EXPECT_FALSE(manager->audio->isPlaying());
}

class OruImageControlTest : public ::testing::Test {
protected:
    // The list is filled before the first step, so the control starts with its pictures in place
    // and focuses the first. The second begins turned by 30 degrees, which lets the reset test
    // tell whose start rotation is used.
    void SetUp() override {
        GameObject* viewer = GameObject::Create("Viewer");
        first = GameObject::Create("Pic1", viewer);
        second = GameObject::Create("Pic2", viewer);
        second->transform().set_localEulerAngles({0, 0, 30});
        control = viewer->AddComponent<Nodo::OruImageControl>();
        control->myImageList = {first, second};
        h.Step();
    }

    // Only queues the event; the control sees it at the next Step(). Events pushed between two
    // steps therefore land in the same frame.
    void Touch(engine::InputEventType type, int finger, engine::Vec2 window) {
        engine::InputEvent event = engine::InputEvent::Of(type, window);
        event.fingerId = finger;
        h.engine().PushInput(event);
    }

    // Reads x alone as the measure of the picture's scale.
    float ScaleOf(GameObject* object) { return object->transform().localScale().x; }
    float TurnOf(GameObject* object) { return object->transform().localEulerAngles().z; }

    harness::Harness h;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    Nodo::OruImageControl* control = nullptr;
};

TEST_F(OruImageControlTest, TwoFingersPinchWithinBoundsAndTurnThePicture) {
    EXPECT_EQ(control->myImage.get(), first);
    Touch(engine::InputEventType::TouchDown, 0, {300, 500});
    Touch(engine::InputEventType::TouchDown, 1, {500, 500});
    h.Step();
    EXPECT_FLOAT_EQ(ScaleOf(first), 1) << "nothing moves on the frame the fingers land";

    // Apart by 100 px: the scale grows by 100/300; the second finger's angle from the screen
    // origin changed, so the picture turns by five times that change.
    Touch(engine::InputEventType::TouchMove, 1, {600, 500});
    h.Step();
    EXPECT_NEAR(ScaleOf(first), 1 + 100.0f / 300, 1e-4);
    // The window height of 500 appears as 524 in these vectors, which are measured from the screen
    // origin.
    const engine::Vec2 a{300, 524};
    const auto angle = [&](engine::Vec2 b) {
        // The arc cosine gives the size of the angle without a direction, so the sign of the cross
        // product supplies it. Moving from (500, 524) to (600, 524) takes the angle from about
        // 13.9 to 19.1 degrees, and five times that change is a turn of about 26 degrees.
        const float degrees = std::acos((a.x * b.x + a.y * b.y) / (a.magnitude() * b.magnitude())) *
                              180.0f / 3.14159265f;
        return a.x * b.y - a.y * b.x > 0 ? -degrees : degrees;
    };
    EXPECT_NEAR(TurnOf(first), 5 * (angle({600, 524}) - angle({500, 524})), 1e-2);
    EXPECT_NE(TurnOf(first), 0);

    // Another 100 px would pass maxSize (1.5): the scale stays.
    Touch(engine::InputEventType::TouchMove, 1, {700, 500});
    h.Step();
    // The step would give about 1.67. It is dropped whole and not clamped to 1.5, so the scale
    // keeps its previous value.
    EXPECT_NEAR(ScaleOf(first), 1 + 100.0f / 300, 1e-4);
    EXPECT_FLOAT_EQ(ScaleOf(second), 1) << "only the focused picture changes";

    // Both fingers are lifted before the reset, so no pinch is still running when the scale and
    // turn are put back.
    Touch(engine::InputEventType::TouchUp, 0, {300, 500});
    Touch(engine::InputEventType::TouchUp, 1, {700, 500});
    h.Step();
    control->ResetButtonClick();
    EXPECT_FLOAT_EQ(ScaleOf(first), 1);
    EXPECT_FLOAT_EQ(TurnOf(first), 0);
}

TEST_F(OruImageControlTest, FocusByNameAndResetToTheStartRotation) {
    // A different object that merely shares the name "Pic2". The focus goes to the list entry with
    // that name and not to the object passed in, and an unknown name leaves the focus as it was.
    GameObject* elsewhere = GameObject::Create("Pic2");
    control->SetFocus(elsewhere);
    EXPECT_EQ(control->myImage.get(), second);
    control->SetFocus(GameObject::Create("Unknown"));
    EXPECT_EQ(control->myImage.get(), second);

    // The space key shrinks the picture only while this flag is set. Each press multiplies the
    // scale by 2/3, giving 1, 0.667 and 0.444.
    control->bEditorKeys = true;
    h.PressKey(engine::KeyCode::Space);
    EXPECT_NEAR(ScaleOf(second), 2.0f / 3, 1e-4);
    h.PressKey(engine::KeyCode::Space);
    EXPECT_NEAR(ScaleOf(second), 4.0f / 9, 1e-4);
    h.PressKey(engine::KeyCode::Space);
    EXPECT_NEAR(ScaleOf(second), 4.0f / 9, 1e-4) << "8/27 is below 0.3: not applied";

    // The rotation at start was the first picture's: reset puts that on the focused one.
    second->transform().set_localEulerAngles({0, 0, 75});
    control->ResetButtonClick();
    EXPECT_FLOAT_EQ(ScaleOf(second), 1);
    EXPECT_FLOAT_EQ(TurnOf(second), TurnOf(first));
}

}  // namespace
