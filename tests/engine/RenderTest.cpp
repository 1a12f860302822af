#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
std::shared_ptr<Sprite> MakeSprite(int w, int h) {
    auto s = std::make_shared<Sprite>();
    s->path = "Pictures/card";
    s->width = w;
    s->height = h;
    s->textureId = 9;
    return s;
}
}  // namespace

TEST(Render, WorldSpritesBySortingOrderThenUiInHierarchyOrder) {
    harness::Harness h;
    auto* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>()->set_backgroundColor(Color::white());
    auto sprite = MakeSprite(100, 50);
    auto* back = GameObject::Create("Back");
    back->AddComponent<SpriteRenderer>()->set_sprite(sprite);
    back->GetComponent<SpriteRenderer>()->set_sortingOrder(5);
    auto* front = GameObject::Create("Front");
    front->transform().set_position({1, 2, 0});
    front->transform().set_localScale({-1, 1, 1});
    front->transform().set_localEulerAngles({0, 0, 90});
    front->AddComponent<SpriteRenderer>()->set_sprite(sprite);

    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* button = GameObject::CreateUI("Btn", canvas);
    button->rectTransform()->set_sizeDelta({200, 100});
    button->rectTransform()->set_anchoredPosition({0, 100});
    auto* image = button->AddComponent<Image>();
    image->set_type(ImageType::Filled);
    image->set_fillMethod(FillMethod::Horizontal);
    image->set_fillAmount(0.25f);
    button->AddComponent<Button>();
    auto* label = GameObject::CreateUI("Label", button)->AddComponent<Text>();
    label->set_text("<color=#ff0000>1</color> + 2");
    label->set_fontSize(40);
    auto* raw = GameObject::CreateUI("Camera Picture", canvas)->AddComponent<RawImage>();
    raw->set_texture(std::make_shared<Texture2D>(4, 2));
    h.Step();

    const auto& cmds = h.engine().drawList().commands;
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(cmds[0].kind, DrawKind::Clear);
    EXPECT_EQ(cmds[0].color, Color::white());
    // "Front" (order 0) before "Back" (order 5). 1024 px show 10 units: 102.4 px a unit.
    EXPECT_EQ(cmds[1].kind, DrawKind::Sprite);
    EXPECT_TRUE(cmds[1].flipX);
    EXPECT_FLOAT_EQ(cmds[1].rotation, -90);
    EXPECT_NEAR(cmds[1].pivot.x, 384 + 102.4, 1e-3);
    EXPECT_NEAR(cmds[1].pivot.y, 512 - 204.8, 1e-3);
    EXPECT_NEAR(cmds[1].rect.width, 102.4, 1e-3);
    EXPECT_NEAR(cmds[1].rect.height, 51.2, 1e-3);
    EXPECT_EQ(cmds[2].kind, DrawKind::Sprite);
    EXPECT_NEAR(cmds[2].rect.x, 384 - 51.2, 1e-3);
    EXPECT_EQ(cmds[2].sprite->textureId, 9);
    // The button image: 200 x 100 centred 100 px above the middle, in top-left pixels.
    EXPECT_EQ(cmds[3].kind, DrawKind::Image);
    EXPECT_EQ(cmds[3].rect, (Rect{284, 362, 200, 100}));
    EXPECT_FLOAT_EQ(cmds[3].fillAmount, 0.25f);
    EXPECT_EQ(cmds[3].fillMethod, FillMethod::Horizontal);
    EXPECT_FALSE(cmds[3].pressed);
    EXPECT_EQ(cmds[4].kind, DrawKind::Text);
    EXPECT_EQ(cmds[4].text, "<color=#ff0000>1</color> + 2");
    EXPECT_EQ(cmds[4].fontSize, 40);
    EXPECT_EQ(cmds[5].kind, DrawKind::RawImage);
    EXPECT_EQ(cmds[5].texture->width(), 4);

    // Pressed state reaches the drawer; inactive objects are not drawn; the canvas scale
    // scales rectangles and font sizes.
    h.engine().PushInput(InputEvent::Of(InputEventType::PointerDown, {384, 412}));
    raw->gameObject()->SetActive(false);
    h.Step();
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_TRUE(cmds[3].pressed);
}

TEST(Render, CanvasScaleReachesRectsAndFontSizes) {
    harness::Harness::Options options;
    options.screenWidth = 1536;
    options.screenHeight = 2048;
    harness::Harness h(options);
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* text = GameObject::CreateUI("T", canvas)->AddComponent<Text>();
    text->set_fontSize(30);
    text->set_text("안녕 ab");
    h.Step();
    const auto& cmds = h.engine().drawList().commands;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[1].fontSize, 60);
    EXPECT_EQ(cmds[1].rect, (Rect{668, 924, 200, 200}));
    // The null measurer: two wide characters, a space and two narrow ones.
    EXPECT_NEAR(text->preferredWidth(), 30 * (2 + 3 * 0.55f), 1e-3);
}

TEST(Render, ABackdropCanvasDrawsUnderTheWorldAndTheOtherCanvasesOverIt) {
    harness::Harness h;
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject::Create("Thing")->AddComponent<SpriteRenderer>()->set_sprite(MakeSprite(10, 10));
    auto* over = GameObject::CreateUI("Over");
    over->AddComponent<Canvas>();
    GameObject::CreateUI("Label", over)->AddComponent<Image>();
    auto* backdrop = GameObject::CreateUI("Backdrop");
    backdrop->AddComponent<Canvas>()->set_isBackdrop(true);
    GameObject::CreateUI("Picture", backdrop)->AddComponent<Image>();
    h.Step();

    const auto& cmds = h.engine().drawList().commands;
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, DrawKind::Clear);
    EXPECT_EQ(cmds[1].kind, DrawKind::Image) << "the backdrop's picture first";
    EXPECT_EQ(cmds[2].kind, DrawKind::Sprite);
    EXPECT_EQ(cmds[3].kind, DrawKind::Image);
}
