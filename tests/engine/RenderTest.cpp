/*
 * Builds small scenes, runs frames and compares the engine's draw list with commands worked out by
 * hand. The list is rebuilt by each frame, and the tests hold a reference to it, so after a Step
 * the same variable shows the new frame. Command order matters as much as content: it decides what
 * covers what, so the checks go by index. Positions are in window pixels with y pointing down, and
 * the default window has its middle at (384, 512).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "harness/Harness.h"

using namespace engine;

namespace {
// The texture id 9 is a mark that a later check looks for in the draw command, to see that the
// sprite itself was passed on.
std::shared_ptr<Sprite> MakeSprite(int w, int h) {
    auto s = std::make_shared<Sprite>();
    s->path = "Pictures/card";
    s->width = w;
    s->height = h;
    s->textureId = 9;
    return s;
}
// A graphic the engine knows nothing of: `count` upright bars across its rect.
class Bars : public Graphic {
public:
    int count = 3;
    // The command arrives by value with its rect and colour already filled in, so each bar is a
    // copy in which just the rect differs. For a rect 300 wide at x 234 the three bars start at
    // 234, 334 and 434.
    void Emit(DrawCommand cmd, const DrawSpace&, DrawList& list) const override {
        // Kept apart because the loop overwrites cmd.rect, and every bar is placed from the
        // original.
        const Rect r = cmd.rect;
        cmd.kind = DrawKind::Image;
        for (int i = 0; i < count; ++i) {
            cmd.rect = {r.x + r.width * i / count, r.y, 2, r.height};
            list.commands.push_back(cmd);
        }
    }
};
}  // namespace

TEST(Render, WorldSpritesBySortingOrderThenUiInHierarchyOrder) {
    harness::Harness h;
    auto* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>()->set_backgroundColor(Color::white());
    auto sprite = MakeSprite(100, 50);
    // "Back" is created first but has the higher sorting order, so drawing in order of creation
    // would fail the checks below.
    auto* back = GameObject::Create("Back");
    back->AddComponent<SpriteRenderer>()->set_sprite(sprite);
    back->GetComponent<SpriteRenderer>()->set_sortingOrder(5);
    auto* front = GameObject::Create("Front");
    // Position, mirroring and rotation are all set here so that one sprite command shows how each
    // is converted for the window.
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
    // The negative x scale arrives as a flip flag while the width stays positive. The angle
    // changes sign because y points up in the world and down in the window.
    EXPECT_TRUE(cmds[1].flipX);
    EXPECT_FLOAT_EQ(cmds[1].rotation, -90);
    EXPECT_NEAR(cmds[1].pivot.x, 384 + 102.4, 1e-3);
    EXPECT_NEAR(cmds[1].pivot.y, 512 - 204.8, 1e-3);
    // The sprite is 100 x 50 pixels and comes out 102.4 x 51.2, so 100 sprite pixels make one
    // world unit.
    EXPECT_NEAR(cmds[1].rect.width, 102.4, 1e-3);
    EXPECT_NEAR(cmds[1].rect.height, 51.2, 1e-3);
    EXPECT_EQ(cmds[2].kind, DrawKind::Sprite);
    EXPECT_NEAR(cmds[2].rect.x, 384 - 51.2, 1e-3);
    EXPECT_EQ(cmds[2].sprite->textureId, 9);
    // The button image: 200 x 100 centred 100 px above the middle, in top-left pixels.
    EXPECT_EQ(cmds[3].kind, DrawKind::Image);
    // x is 384 - 100 = 284 and y is 512 - 100 - 50 = 362: the offset of 100 upwards, then half the
    // height.
    EXPECT_EQ(cmds[3].rect, (Rect{284, 362, 200, 100}));
    EXPECT_FLOAT_EQ(cmds[3].fillAmount, 0.25f);
    EXPECT_EQ(cmds[3].fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(cmds[3].color, Color::white());
    EXPECT_EQ(cmds[4].kind, DrawKind::Text);
    EXPECT_EQ(cmds[4].text, "<color=#ff0000>1</color> + 2");
    EXPECT_EQ(cmds[4].fontSize, 40);
    EXPECT_EQ(cmds[5].kind, DrawKind::RawImage);
    EXPECT_EQ(cmds[5].texture->width(), 4);

    // Pressed state reaches the drawer as a darker picture;
    // inactive objects are not drawn; the canvas scale scales rectangles and font sizes.
    h.engine().PushInput(InputEvent::Of(InputEventType::PointerDown, {384, 412}));
    raw->gameObject()->SetActive(false);
    h.Step();
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[3].color, Color::FromBytes(200, 200, 200));
}

TEST(Render, CanvasScaleReachesRectsAndFontSizes) {
    // Twice the default window in both directions, so the canvas scale is 2 and the font size 30
    // reaches the list as 60.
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
    // The default 100 x 100 rect doubles to 200 x 200 around the middle (768, 1024), which gives
    // 668 and 924.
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
    // The backdrop is created last, so it can come first in the list only through its flag. The
    // sprite between the two pictures shows which canvas lies on which side of the world.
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

// A new kind of graphic draws itself, and a widget's state tints its graphics (in the group's
// alpha) but not its label.
TEST(Render, GraphicsEmitTheirOwnCommandsTintedByTheirWidgetsState) {
    harness::Harness h;
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasGroup>()->set_alpha(0.5f);
    auto* key = GameObject::CreateUI("Key", canvas);
    key->rectTransform()->set_sizeDelta({300, 100});
    const Color blue = Color::FromBytes(0, 0, 255);
    key->AddComponent<Bars>()->set_color(blue);
    // Bars and text sit on the same object as the button, so one widget state meets two kinds of
    // graphic.
    auto* label = key->AddComponent<Text>();
    label->set_text("7");
    auto* button = key->AddComponent<Button>();
    const auto& cmds = h.engine().drawList().commands;

    struct Case {
        const char* state;
        Color bars;
    };
    // Expected colours with the group's alpha of 0.5 already in them. Pressed multiplies blue by
    // 200 / 255, about 0.78. Disabled lies half way to the grey, so blue becomes (1 + 0.784) / 2,
    // about 0.89.
    const Case cases[] = {
        {"idle", {0, 0, 1, 0.5f}},
        {"pressed", {0, 0, 200 / 255.0f, 0.5f}},
        {"disabled", Color::Lerp({0, 0, 1, 0.5f}, Color::FromBytes(200, 200, 200, 128), 0.5f)},
    };
    // The cases build on each other and must keep this order: "pressed" leaves the pointer down,
    // and "disabled" lifts it before switching the button off.
    for (const Case& c : cases) {
        if (c.state == std::string("pressed"))
            h.engine().PushInput(InputEvent::Of(InputEventType::PointerDown, {384, 512}));
        if (c.state == std::string("disabled")) {
            h.engine().PushInput(InputEvent::Of(InputEventType::PointerUp, {384, 512}));
            button->set_interactable(false);
        }
        h.Step();
        SCOPED_TRACE(c.state);
        // One command before the canvas's own, three bars and the label make five.
        ASSERT_EQ(cmds.size(), 5u);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(cmds[i].kind, DrawKind::Image);
            EXPECT_FLOAT_EQ(cmds[i].rect.x, 234 + 100.0f * (i - 1));
            EXPECT_FLOAT_EQ(cmds[i].color.b, c.bars.b);
            EXPECT_FLOAT_EQ(cmds[i].color.a, c.bars.a);
        }
        EXPECT_EQ(cmds[4].kind, DrawKind::Text);
        // The label keeps its own colour in every state and takes just the group's alpha.
        EXPECT_FLOAT_EQ(cmds[4].color.r, Text::kDefaultColor.r);
        EXPECT_FLOAT_EQ(cmds[4].color.a, 0.5f);
    }
}

// The field's outline and caret come from the engine right after the field's own drawing, so
// what follows the field covers them; the caret blinks on the engine's clock.
TEST(Render, AFocusedFieldIsOutlinedWithABlinkingCaretAfterItsText) {
    harness::Harness h;
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto* box = GameObject::CreateUI("Name", canvas);
    box->rectTransform()->set_sizeDelta({300, 60});
    box->AddComponent<Image>();
    auto* shown = GameObject::CreateUI("Text", box)->AddComponent<Text>();
    shown->rectTransform()->Stretch();
    shown->set_fontSize(30);
    shown->set_alignment(TextAnchor::MiddleLeft);
    auto* field = box->AddComponent<InputField>();
    field->set_textComponent(shown);
    // The field ends at x = 534 and the cover spans 514 to 554, so they overlap while the middle
    // of the field stays free for the tap.
    auto* cover = GameObject::CreateUI("Cover", canvas);  // over the field's right end
    cover->rectTransform()->set_anchoredPosition({150, 0});
    cover->rectTransform()->set_sizeDelta({40, 80});
    cover->AddComponent<Image>();
    const auto& list = h.engine().drawList();
    const auto& cmds = list.commands;

    h.Step();
    // Without focus there are the leading command, the box, the text and the cover, and no input
    // area.
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_FALSE(list.textInputArea);
    ASSERT_TRUE(h.Tap("/Canvas/Name"));
    h.TypeText("ab");
    // A moment when the caret shows: 0.2 s into a second.
    h.Step(1.2 - std::fmod(Time::unscaledTimeAsDouble(), 1.0));
    const Rect rect{234, 482, 300, 60};
    // Focus adds four edges and a caret to the four commands from before.
    ASSERT_EQ(cmds.size(), 9u);
    EXPECT_EQ(cmds[1].rect, rect);
    EXPECT_EQ(cmds[2].text, "ab");
    // Four 3 px edges, blue, together covering the field's border.
    Vec2 lo = rect.max(), hi = rect.min();
    for (int i = 3; i < 7; ++i) {
        const Rect& edge = cmds[i].rect;
        EXPECT_EQ(cmds[i].kind, DrawKind::Image);
        EXPECT_EQ(cmds[i].sprite, nullptr);
        EXPECT_LT(cmds[i].color.r, cmds[i].color.b);
        EXPECT_TRUE(edge.width == 3 || edge.height == 3);
        lo = {std::min(lo.x, edge.x), std::min(lo.y, edge.y)};
        hi = {std::max(hi.x, edge.max().x), std::max(hi.y, edge.max().y)};
    }
    EXPECT_EQ(lo, rect.min());
    EXPECT_EQ(hi, rect.max());
    EXPECT_EQ(cmds[7].kind, DrawKind::Caret);
    // The caret carries the text, rect, font size and alignment of the shown text, the same values
    // that decide where its letters end.
    EXPECT_EQ(cmds[7].text, "ab");
    EXPECT_EQ(cmds[7].rect, cmds[2].rect);
    EXPECT_EQ(cmds[7].fontSize, 30);
    EXPECT_EQ(cmds[7].alignment, TextAnchor::MiddleLeft);
    EXPECT_EQ(cmds[8].kind, DrawKind::Image) << "the cover last";
    ASSERT_TRUE(list.textInputArea);
    EXPECT_EQ(*list.textInputArea, rect);

    h.Step(0.5);  // 0.7 s into the second: the caret is off, the outline stays
    ASSERT_EQ(cmds.size(), 8u);
    EXPECT_EQ(cmds[6].kind, DrawKind::Image);
    EXPECT_EQ(cmds[7].kind, DrawKind::Image);
    // Now 0.2 s into the next second, so the caret is back.
    h.Step(0.5);
    EXPECT_EQ(cmds.size(), 9u);

    h.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // Losing focus takes away the edges, the caret and the input area together, which leaves the
    // four commands of the start.
    EXPECT_EQ(cmds.size(), 4u);
    EXPECT_FALSE(list.textInputArea);
}
