/*
 * Checks the object tree: looking objects up by path, name and tag, moving them between parents,
 * the order of the roots, and how positions, turns and sizes pass from parent to child. Each test
 * builds a small tree in a Harness and reads the result straight from the objects or from the
 * engine's root lists. Reparenting and transforms show at once, while a destroyed root is looked
 * for only after a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "harness/Harness.h"

using namespace engine;

TEST(Hierarchy, FindResolvesNestedPathsAndRejectsBadOnes) {
    harness::Harness h;
    auto* canvas = GameObject::CreateUI("Canvas");
    auto* ui = GameObject::CreateUI("UI", canvas);
    auto* panel = GameObject::CreateUI("Panel", ui);
    auto* ok = GameObject::CreateUI("BtnOk", panel);
    auto* hidden = GameObject::CreateUI("Hidden", panel);
    hidden->SetActive(false);

    // A full path begins with a slash and includes the root, so it can be given to FindByPath as
    // it is.
    EXPECT_EQ(ok->FullPath(), "/Canvas/UI/Panel/BtnOk");
    struct Case {
        const char* path;
        GameObject* expected;
    };
    // These paths start below the canvas, so they leave out its name. An inactive object is still
    // found by path, unlike in the searches by name.
    const Case relative[] = {
        {"UI/Panel/BtnOk", ok},
        {"UI", ui},
        {"UI/Panel/Hidden", hidden},
        {"UI/Missing", nullptr},
        {"UI/Panel/BtnOk/Deeper", nullptr},
        {"", nullptr},
        {"/UI", nullptr},
        {"UI/", nullptr},
        {"UI//Panel", nullptr},
        {"/", nullptr},
        {"//", nullptr},
    };
    for (const auto& c : relative)
        EXPECT_EQ(canvas->Find(c.path), c.expected) << "'" << c.path << "'";
    // Here the first step names a root, and the slash before it is optional.
    const Case absolute[] = {
        {"/Canvas/UI/Panel/BtnOk", ok}, {"Canvas/UI", ui}, {"/Canvas", canvas},
        {"/Nope/UI", nullptr},          {"", nullptr},     {"/Canvas//UI", nullptr},
    };
    for (const auto& c : absolute)
        EXPECT_EQ(GameObject::FindByPath(c.path), c.expected) << "'" << c.path << "'";
}

TEST(Hierarchy, FindByNameAndTagSeeOnlyActiveObjects) {
    harness::Harness h;
    auto* a = GameObject::Create("A");
    auto* hidden = GameObject::Create("BackgroundImage", a);
    // The inactive namesake is made first, so finding the other one is not just a matter of order.
    hidden->SetActive(false);
    auto* b = GameObject::Create("B");
    auto* shown = GameObject::Create("BackgroundImage", b);
    shown->set_tag("Player");
    // Moves the parent out of the scene's roots, so the searches below must cover persistent
    // objects too.
    GameObject::DontDestroyOnLoad(b);
    EXPECT_EQ(GameObject::FindByName("BackgroundImage"), shown);
    EXPECT_EQ(GameObject::FindWithTag("Player"), shown);
    EXPECT_EQ(GameObject::FindByName("Nobody"), nullptr);
    // No step follows: a marked object is hidden from the search by name before it is removed.
    GameObject::Destroy(shown);
    EXPECT_EQ(GameObject::FindByName("BackgroundImage"), nullptr);  // going already
}

TEST(Hierarchy, SetParentMovesOwnershipAndKeepsWorldPositionWhenAsked) {
    harness::Harness h;
    auto* a = GameObject::Create("A");
    a->transform().set_localPosition({10, 0});
    a->transform().set_localScale({2, 2, 1});
    auto* b = GameObject::Create("B");
    b->transform().set_localPosition({4, 6});
    b->SetParent(a, true);
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(h.engine().sceneRoots().size(), 1u);
    EXPECT_NEAR(b->transform().position().x, 4, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 6, 1e-4);
    // Keeping the world place means undoing the parent's offset and scale: (4 - 10) / 2 = -3.
    EXPECT_NEAR(b->transform().localPosition().x, -3, 1e-4);
    b->SetParent(nullptr);
    EXPECT_EQ(h.engine().sceneRoots().size(), 2u);
    // A cycle is refused.
    b->SetParent(a);
    LogCapture capture;
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(capture.Count("own descendant", LogLevel::Error), 1);
}

// Roots taken out (reparented, made persistent, destroyed) leave the others in order, in the
// same frame and after it.
TEST(Hierarchy, RootsKeepTheirOrderAsTheyComeAndGo) {
    harness::Harness h;
    auto names = [](const std::vector<GameObject*>& roots) {
        std::string out;
        for (GameObject* r : roots)
            out += r->name();
        return out;
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    GameObject* d = GameObject::Create("D");
    b->SetParent(a);
    GameObject::DontDestroyOnLoad(d);
    // b now sits under a, and d has moved to the persistent list, so two of the four remain.
    EXPECT_EQ(names(h.engine().sceneRoots()), "AC");
    EXPECT_EQ(names(h.engine().persistentRoots()), "D");
    EXPECT_TRUE(d->isPersistent());
    EXPECT_FALSE(c->isPersistent());
    b->SetParent(nullptr);
    // A returning root goes to the end of the list and does not get its old place back.
    EXPECT_EQ(names(h.engine().sceneRoots()), "ACB");
    GameObject::Destroy(c);
    h.Step();
    EXPECT_EQ(names(h.engine().sceneRoots()), "AB");
    GameObject::Destroy(b);
    // Made while b is marked but still present, so one step has to drop b and keep the newcomer.
    GameObject::Create("E");
    h.Step();
    EXPECT_EQ(names(h.engine().sceneRoots()), "AE");
    EXPECT_EQ(GameObject::FindByName("E")->name(), "E");
    EXPECT_TRUE(d->isPersistent());
}

TEST(Hierarchy, RotationAndScaleComposeThroughParents) {
    harness::Harness h;
    auto* a = GameObject::Create("A");
    a->transform().set_localEulerAngles({0, 0, 90});
    auto* b = GameObject::Create("B", a);
    b->transform().set_localPosition({1, 0});
    // A quarter turn of the parent carries the child's local (1, 0) to (0, 1), so positive angles
    // turn counterclockwise.
    EXPECT_NEAR(b->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(b->transform().position().y, 1, 1e-5);
    EXPECT_NEAR(b->transform().worldRotationZ(), 90, 1e-4);
}

TEST(Hierarchy, RectTransformAnchorsPivotAndSize) {
    harness::Harness h;
    auto* parent = GameObject::CreateUI("Parent");
    parent->rectTransform()->set_sizeDelta({400, 200});
    auto* child = GameObject::CreateUI("Child", parent);
    auto* rt = child->rectTransform();
    // Stretch horizontally along the top edge, 50 high, pivot at the top.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->set_pivot({0.5f, 1});
    rt->set_sizeDelta({-20, 50});
    rt->set_anchoredPosition({0, -10});
    // 400 - 20 = 380 wide and 0 + 50 = 50 high.
    EXPECT_EQ(rt->size(), Vec2(380, 50));
    // The parent is centred on the origin, so its top edge is at 100. The pivot hangs 10 below
    // that, which puts the child between y = 40 and y = 90.
    const auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -190, 1e-4);  // bottom-left
    EXPECT_NEAR(corners[0].y, 100 - 10 - 50, 1e-4);
    EXPECT_NEAR(corners[2].x, 190, 1e-4);  // top-right
    EXPECT_NEAR(corners[2].y, 90, 1e-4);
    EXPECT_TRUE(rt->ContainsWorldPoint({0, 60}));
    // 95 is inside the parent but above the child's top edge at 90.
    EXPECT_FALSE(rt->ContainsWorldPoint({0, 95}));
    // Setting the size works back to the delta through the anchors: 100 - 400 = -300 across, while
    // the height keeps its 50.
    rt->set_size({100, 50});
    EXPECT_EQ(rt->sizeDelta(), Vec2(-300, 50));
}
