/*
 * Builds a small screen with UiBuilder, then checks where it lies and that its buttons can be
 * tapped by path. Places are given from the parent's top-left corner with y down, while corners
 * are read back in screen space with y up. A second test checks that GetOrAddComponent reuses a
 * component while it lives.
 */
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UiBuilder.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(UiBuilder, PlacesByTopLeftAndBuildsButtonsThatTapByPath) {
    harness::Harness h;  // 768 x 1024 window: one reference unit is one pixel
    // A null parent makes a root, which is why the paths below start at /Canvas.
    GameObject* canvas = UiBuilder::Child("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
    GameObject* panel = UiBuilder::Place("Panel", canvas, 40, 100, 300, 200);
    UiBuilder::AddImage(panel, Color::FromBytes(10, 20, 30));
    int left = 0;
    int right = 0;
    UiBuilder::AddButton(UiBuilder::Place("BtnLeft", panel, 0, 0, 150, 200), "왼쪽")
        ->onClick()
        .AddListener(panel, [&] { ++left; });
    // The offset is from the panel's corner, so the two 150-wide buttons split its 300 units.
    UiBuilder::AddButton(UiBuilder::Place("BtnRight", panel, 150, 0, 150, 200), "오른쪽")
        ->onClick()
        .AddListener(panel, [&] { ++right; });
    h.Step();

    // Screen space is y up: the panel's top edge is 100 units below the top.
    const auto corners = panel->rectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, 40, 1e-3);
    EXPECT_NEAR(corners[1].y, 1024 - 100, 1e-3);
    // Corner 1 is the top left and corner 3 the bottom right: 40 + 300 = 340 across, 100 + 200 =
    // 300 down.
    EXPECT_NEAR(corners[3].x, 340, 1e-3);
    EXPECT_NEAR(corners[3].y, 1024 - 300, 1e-3);
    GameObject* caption = GameObject::FindByPath("/Canvas/Panel/BtnRight/Text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Text>()->text(), "오른쪽");
    EXPECT_EQ(caption->GetComponent<Text>()->alignment(), TextAnchor::MiddleCenter);

    ASSERT_TRUE(h.Tap("/Canvas/Panel/BtnRight"));
    ASSERT_TRUE(h.Tap("/Canvas/Panel/BtnRight"));
    ASSERT_TRUE(h.Tap("/Canvas/Panel/BtnLeft"));
    EXPECT_EQ(left, 1);
    // Different counts for the two buttons show that neither takes the other's taps.
    EXPECT_EQ(right, 2);
}

TEST(GameObject, GetOrAddComponentKeepsTheLiveOneAndAddsAfterItIsGone) {
    harness::Harness h;
    GameObject* object = GameObject::Create("O");
    auto* first = object->GetOrAddComponent<AudioSource>();
    EXPECT_EQ(object->GetOrAddComponent<AudioSource>(), first);
    EXPECT_EQ(object->GetComponents<AudioSource>().size(), 1u);
    GameObject::Destroy(first);
    h.Step();
    // Compared with null and not with the first pointer, since a new component may reuse the freed
    // address.
    EXPECT_NE(object->GetOrAddComponent<AudioSource>(), nullptr);
    EXPECT_EQ(object->GetComponents<AudioSource>().size(), 1u);
}
