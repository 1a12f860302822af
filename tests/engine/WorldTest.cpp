/*
 * These tests drive the engine's camera, 2D physics and animator through scenes built by hand.
 * Each test makes its own Harness first, then creates game objects and checks the result. Camera
 * conversions and point queries are read straight after setup, while trigger events and animator
 * transitions are checked after the harness has run frames. TriggerLog turns physics callbacks
 * into text, so one vector comparison covers their number, order and partner.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "engine/Tweens.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
class TriggerLog : public Component {
public:
    std::vector<std::string> events;

protected:
    void OnTriggerEnter2D(Collider2D* other) override {
        events.push_back("enter " + other->gameObject()->tag());
    }
    void OnTriggerExit2D(Collider2D* other) override {
        events.push_back("exit " + other->gameObject()->tag());
    }
};
}  // namespace

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    harness::Harness h;
    auto* cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    // The camera sits at z = -10, so a screen point with depth 10 lands on the plane z = 0.
    cam->transform().set_position({2, 1, -10});
    auto* camera = cam->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), camera);
    // 1024 pixels high show 10 units: the centre is the camera, the top edge 5 units up.
    const Vec3 center = camera->ScreenToWorldPoint({384, 512, 10});
    EXPECT_NEAR(center.x, 2, 1e-5);
    EXPECT_NEAR(center.y, 1, 1e-5);
    EXPECT_NEAR(center.z, 0, 1e-5);
    // Half the visible height is 5 units, so the top edge is at y = 1 + 5 = 6.
    const Vec3 top = camera->ScreenToWorldPoint({384, 1024, 0});
    EXPECT_NEAR(top.y, 6, 1e-5);
    const Vec3 back = camera->WorldToScreenPoint({0.5f, -2, 0});
    // The whole point is passed back, including the depth that WorldToScreenPoint put in z.
    const Vec3 again = camera->ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, 0.5f, 1e-4);
    EXPECT_NEAR(again.y, -2, 1e-4);
}

TEST(Physics2D, PointQueriesRespectShapeRotationAndActivity) {
    harness::Harness h;
    auto* box = GameObject::Create("Box");
    // Turned by 45 degrees, the 2 by 0.2 box lies along the line y = x. Both probes are about 0.85
    // from its centre: the first is within the half length of 1, the second far beyond the half
    // height of 0.1.
    box->transform().set_localEulerAngles({0, 0, 45});
    box->AddComponent<BoxCollider2D>()->set_size({2, 0.2f});
    auto* circle = GameObject::Create("Circle");
    circle->transform().set_position({5, 0, 0});
    circle->transform().set_localScale({2, 2, 1});
    circle->AddComponent<CircleCollider2D>()->set_radius(0.5f);
    EXPECT_NE(Physics2D::OverlapPoint({0.6f, 0.6f}), nullptr);  // along the turned box
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, -0.6f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({5.9f, 0}), nullptr);  // radius scaled to 1
    EXPECT_EQ(Physics2D::OverlapPoint({6.1f, 0}), nullptr);
    // The point (5.5, 0) lies inside the circle, which spans x from 4 to 6, so only the inactive
    // object explains the miss.
    circle->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0}), nullptr);
}

TEST(Physics2D, TriggerEnterOnceWhileOverlappingThenExit) {
    harness::Harness h({0.1});
    auto* card = GameObject::Create("Card");
    card->set_tag("Card");
    card->transform().set_position({-3, 0, 0});
    card->AddComponent<BoxCollider2D>();
    auto* cardLog = card->AddComponent<TriggerLog>();
    auto* zone = GameObject::Create("Zone");
    zone->set_tag("Zone");
    auto* zoneCollider = zone->AddComponent<CircleCollider2D>();
    // One trigger collider in the pair is enough: the card's collider stays solid, yet both logs
    // get the event.
    zoneCollider->set_isTrigger(true);
    auto* zoneLog = zone->AddComponent<TriggerLog>();
    Tweens::Move(card, {0, 0, 0}, 0.5f);
    // The move takes 0.5 seconds, so the card then rests inside the zone. An enter event repeated
    // on each frame would add entries here.
    h.RunFor(1.0);
    EXPECT_EQ(cardLog->events, std::vector<std::string>{"enter Zone"});
    EXPECT_EQ(zoneLog->events, std::vector<std::string>{"enter Card"});
    Tweens::Move(card, {3, 0, 0}, 0.2f);
    h.RunFor(0.5);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Card", "exit Card"}));
    // Two solid colliders never trigger.
    zoneCollider->set_isTrigger(false);
    Tweens::Move(card, {0, 0, 0}, 0.1f);
    h.RunFor(0.3);
    // The two entries are the earlier enter and exit; the card's return adds none.
    EXPECT_EQ(zoneLog->events.size(), 2u);
}

TEST(Animator, BoolsAndTriggersDriveTransitions) {
    harness::Harness h;
    auto* animator = GameObject::Create("Pig")->AddComponent<Animator>();
    // In these conditions the middle flag is true for parameters set with SetTrigger and false for
    // the one set with SetBool.
    animator->AddTransition("Idle", "Happy", {{"right", true, true}});
    animator->AddTransition("Idle", "Sad", {{"wrong", false, true}});
    // The source "*" matches whatever state is current; here it leads from Happy back to Idle.
    animator->AddTransition("*", "Idle", {{"reset", true, true}});
    std::vector<std::string> entered;
    // The listener is added before Play, so the first entry into Idle is recorded too.
    animator->onStateEntered().AddListener([&](std::string s) { entered.push_back(s); });
    animator->Play("Idle");
    h.Step();
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetTrigger("right");
    h.Step();
    EXPECT_EQ(animator->currentState(), "Happy");
    h.Step();  // the trigger was used up
    animator->SetTrigger("reset");
    h.Step();
    // If "right" were still set, Idle could have led to Happy again, and the list below would
    // differ.
    animator->SetBool("wrong", true);
    h.Step();
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Happy", "Idle", "Sad"}));
}
