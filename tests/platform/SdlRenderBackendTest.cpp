// A small scene through the whole pipeline: engine objects -> draw list -> SDL drawing into
// the headless software surface, checked at known pixels.
#include "sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ResourceRoots.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Texture2D.h"
#include "harness/Harness.h"
#include "sdl/SdlHost.h"
#include "sdl/SdlPtr.h"
#include "sdl/TextureStore.h"

namespace cardmath::sdl {
namespace {

using namespace engine;
namespace fs = std::filesystem;

using Rgb = std::array<int, 3>;
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

class Pipeline : public ::testing::Test {
protected:
    void SetUp() override {
        // A 200 x 100 picture, red on the left half, blue on the right.
        m_dir = fs::temp_directory_path() / ("cardmath-pipeline-" + std::to_string(getpid()));
        fs::create_directories(m_dir / "Images");
        SdlPtr<SDL_Surface> s(
            SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_Rect left{0, 0, 100, 100}, right{100, 0, 100, 100};
        SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s.get(), &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(s.get(), (m_dir / "Images/twotone.png").c_str()), 0);
        ResourceRoots::Set({m_dir});
        ASSERT_TRUE(m_host.Open({.window = {.display = Display::Headless}, .audio = false}));
        m_backend = std::make_unique<SdlRenderBackend>(m_host);
    }
    void TearDown() override {
        Resources::UnloadUnusedAssets();
        ResourceRoots::Reset();
        fs::remove_all(m_dir);
    }

    void Render() { m_backend->Render(m_harness.engine().drawList()); }

    Rgb At(int x, int y) {
        Uint8 px[4] = {};
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(m_host.window().renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2]};
    }

    GameObject* UiBox(const char* name, GameObject* parent, Vec2 centre, Vec2 size, Color color) {
        GameObject* go = GameObject::CreateUI(name, parent);
        go->rectTransform()->set_anchoredPosition(centre);
        go->rectTransform()->set_sizeDelta(size);
        go->AddComponent<Image>()->set_color(color);
        return go;
    }

    fs::path m_dir;
    harness::Harness m_harness;
    SdlHost m_host;
    std::unique_ptr<SdlRenderBackend> m_backend;
};

TEST_F(Pipeline, WorldSpritesTurnMirrorAndSortUnderTheUi) {
    auto* cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<Camera>()->set_backgroundColor(Color::white());  // 1 unit = 102.4 px
    auto sprite = [&](const char* name, Vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().set_position(at);
        go->AddComponent<SpriteRenderer>()->set_sprite(Resources::LoadSprite("Images/twotone"));
        return go;
    };
    ASSERT_NE(Resources::LoadSprite("Images/twotone"), nullptr);
    sprite("Plain", {-2, 3, 0});
    sprite("Mirrored", {1.5f, 3, 0})->transform().set_localScale({-1, 1, 1});
    sprite("Turned", {-2, 0, 0})->transform().set_localEulerAngles({0, 0, -90});  // clockwise
    sprite("Flipped", {1.5f, 0, 0})->GetComponent<SpriteRenderer>()->set_flipY(true);
    // Two overlapping sprites: the higher sorting order is drawn on top.
    auto* top = sprite("Top", {-2, -3, 0});
    top->GetComponent<SpriteRenderer>()->set_sortingOrder(2);
    top->GetComponent<SpriteRenderer>()->set_color(Color::FromBytes(0, 255, 0));
    sprite("Bottom", {-2, -3, 0})->GetComponent<SpriteRenderer>()->set_sortingOrder(1);
    m_harness.Step();
    Render();

    // Window pixels: x = 384 + 102.4 * x, y = 512 - 102.4 * y; the picture is 2 x 1 units.
    const int plainY = 512 - 307;
    EXPECT_EQ(At(180 - 60, plainY), kRed);
    EXPECT_EQ(At(180 + 60, plainY), kBlue);
    EXPECT_EQ(At(538 - 60, plainY), kBlue);  // mirrored by the negative scale
    EXPECT_EQ(At(538 + 60, plainY), kRed);
    EXPECT_EQ(At(180, 512 - 60), kRed);  // a clockwise quarter turn: left half on top
    EXPECT_EQ(At(180, 512 + 60), kBlue);
    EXPECT_EQ(At(538 - 60, 512), kRed);  // a vertical flip keeps left and right
    EXPECT_EQ(At(538 + 60, 512), kBlue);
    EXPECT_EQ(At(180 - 60, 512 + 307), (Rgb{0, 0, 0}));  // green tint over red: black
    EXPECT_EQ(At(180 + 60, 512 + 307), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(384, 100), kWhite);
}

TEST_F(Pipeline, UiFillsWidgetStatesAndText) {
    GameObject::Create("Main Camera")->AddComponent<Camera>()->set_backgroundColor(Color::white());
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    // Centred positions are relative to the canvas centre (384, 512), y up.
    auto* pie = UiBox("Pie", canvas, {-200, 300}, {200, 200}, Color::FromBytes(255, 0, 0))
                    ->GetComponent<Image>();
    pie->set_type(ImageType::Filled);
    pie->set_fillMethod(FillMethod::Radial360);
    pie->set_fillOrigin(2);  // top
    pie->set_fillAmount(0.3f);
    auto* bar = UiBox("Bar", canvas, {150, 300}, {300, 40}, Color::FromBytes(0, 0, 255))
                    ->GetComponent<Image>();
    bar->set_type(ImageType::Filled);
    bar->set_fillMethod(FillMethod::Horizontal);
    bar->set_fillAmount(0.5f);
    GameObject* button = UiBox("Button", canvas, {-200, 0}, {200, 80}, Color::FromBytes(0, 0, 255));
    button->AddComponent<Button>();
    GameObject* idle = UiBox("Idle", canvas, {100, 0}, {200, 80}, Color::FromBytes(0, 0, 255));
    idle->AddComponent<Button>();
    GameObject* field = UiBox("Field", canvas, {0, -200}, {400, 80}, Color::white());
    auto* fieldText = GameObject::CreateUI("Text", field)->AddComponent<Text>();
    fieldText->rectTransform()->Stretch();
    fieldText->set_fontSize(40);
    fieldText->set_alignment(TextAnchor::MiddleLeft);
    fieldText->set_color(Color::black());
    auto* input = field->AddComponent<InputField>();
    input->set_textComponent(fieldText);
    // A box over the field's right end, drawn after it: the focus outline stays under it.
    UiBox("Cover", canvas, {190, -200}, {40, 120}, Color::FromBytes(0, 200, 0));
    auto* label = GameObject::CreateUI("Label", canvas)->AddComponent<Text>();
    label->rectTransform()->set_anchoredPosition({0, -350});
    label->rectTransform()->set_sizeDelta({400, 80});
    label->set_text("가<color=#ff0000ff>나</color>");
    label->set_fontSize(60);
    label->set_alignment(TextAnchor::MiddleCenter);
    label->set_color(Color::black());

    m_harness.Step();
    // Hold the button down, then focus the field and type into it.
    Vec2 centre;
    ASSERT_TRUE(m_harness.CenterOf("/Canvas/Button", centre));
    InputEvent down;
    down.type = InputEventType::PointerDown;
    down.position = {centre.x, 1024 - centre.y};
    m_harness.engine().PushInput(down);
    m_harness.Step();
    input->ActivateInputField();
    input->Type("가");
    m_harness.Step();
    ASSERT_TRUE(button->GetComponent<Button>()->isPressed());
    ASSERT_TRUE(input->isFocused());
    EXPECT_EQ(input->text(), "가");
    Render();

    // Pie around (184, 212), 200 x 200: 30 % from twelve o'clock clockwise.
    EXPECT_EQ(At(214, 132), kRed);
    EXPECT_EQ(At(270, 230), kRed);
    EXPECT_EQ(At(230, 300), kWhite);
    EXPECT_EQ(At(130, 150), kWhite);
    // Bar (384..684, 192..232) half filled from the left.
    EXPECT_EQ(At(450, 212), kBlue);
    EXPECT_EQ(At(650, 212), kWhite);
    // The pressed button is darker than the idle one.
    EXPECT_EQ(At(184, 512), (Rgb{0, 0, 200}));
    EXPECT_EQ(At(484, 512), kBlue);
    // The focused field: a blue outline at its edge.
    Rgb edge = At(185, 712 - 39);
    EXPECT_LT(edge[0], 120);
    EXPECT_GT(edge[2], 200);
    EXPECT_EQ(At(582, 712), (Rgb{0, 200, 0}));
    // ...and a caret just after the typed text.
    const int caretX = 184 + static_cast<int>(m_backend->MeasureText("가", "", 40).x) + 2;
    EXPECT_LT(At(caretX, 712)[0], 80);
    EXPECT_EQ(At(caretX + 8, 712), kWhite);
    // The label: black and red ink, centred, nothing near the edges of its box.
    int black = 0, red = 0;
    for (int y = 832; y < 892; ++y) {
        for (int x = 184; x < 584; ++x) {
            Rgb c = At(x, y);
            black += c[0] < 90 && c[1] < 90 && c[2] < 90;
            red += c[0] > 200 && c[1] < 80 && c[2] < 80;
        }
    }
    EXPECT_GT(black, 100);
    EXPECT_GT(red, 100);
    EXPECT_EQ(At(190, 862), kWhite);
}

TEST_F(Pipeline, PreservedAspectCentresThePicture) {
    GameObject::Create("Main Camera")->AddComponent<Camera>()->set_backgroundColor(Color::white());
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    // A 2:1 picture in a 200 x 200 box around the centre: 200 x 100, centred.
    auto* image =
        UiBox("Picture", canvas, {0, 0}, {200, 200}, Color::white())->GetComponent<Image>();
    image->set_sprite(Resources::LoadSprite("Images/twotone"));
    image->set_preserveAspect(true);
    m_harness.Step();
    Render();
    EXPECT_EQ(At(300, 512), kRed);
    EXPECT_EQ(At(470, 512), kBlue);
    EXPECT_EQ(At(300, 440), kWhite);
    EXPECT_EQ(At(470, 590), kWhite);
}

TEST_F(Pipeline, PicturesAtRestDrawTheSameFromTheirCopiesAtTheirSize) {
    // An opaque picture without alpha and a half-transparent one, beside the two-tone one.
    auto save = [&](const char* name, Uint32 format, SDL_Color color) {
        SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, format));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
        SdlPtr<SDL_Surface> converted(
            format == SDL_PIXELFORMAT_RGB888
                ? SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGB24, 0)
                : nullptr);
        SDL_Surface* saved = converted ? converted.get() : s.get();
        ASSERT_EQ(IMG_SavePNG(saved, (m_dir / "Images" / name).c_str()), 0);
    };
    save("green.png", SDL_PIXELFORMAT_RGB888, {0, 200, 0, 255});
    save("glass.png", SDL_PIXELFORMAT_RGBA32, {255, 0, 0, 128});
    GameObject::Create("Main Camera")->AddComponent<Camera>()->set_backgroundColor(Color::white());
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    auto picture = [&](const char* name, Vec2 at, Vec2 size, Color tint) {
        UiBox(name, canvas, at, size, tint)
            ->GetComponent<Image>()
            ->set_sprite(Resources::LoadSprite(std::string("Images/") + name));
    };
    picture("twotone", {0, 250}, {300, 150}, Color::FromBytes(128, 200, 128));
    picture("green", {0, 0}, {240, 130}, Color::white());
    picture("glass", {0, -250}, {150, 150}, Color::white());
    const std::vector<std::pair<int, int>> points = {
        {300, 262}, {470, 262}, {384, 512}, {384, 762}};
    auto frame = [&] {
        m_harness.Step();
        Render();
        std::vector<Rgb> seen;
        for (auto [x, y] : points)
            seen.push_back(At(x, y));
        m_host.Present();
        return seen;
    };
    const std::vector<Rgb> scaled = frame();
    EXPECT_EQ(scaled[0], (Rgb{128, 0, 0}));
    EXPECT_EQ(scaled[1], (Rgb{0, 0, 128}));
    EXPECT_EQ(scaled[2], (Rgb{0, 200, 0}));
    const size_t bytes = m_host.textures().pictureBytes();
    std::vector<Rgb> copied;
    for (int i = 0; i < 4; ++i)
        copied = frame();
    EXPECT_EQ(m_host.textures().pictureBytes(), bytes + 4 * (300 * 150 + 240 * 130 + 150 * 150))
        << "each picture drawn from a copy at its size";
    for (size_t i = 0; i < points.size(); ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(copied[i][c], scaled[i][c], 2) << "point " << i << " channel " << c;
    EXPECT_NEAR(copied[3][1], 127, 2) << "the half-transparent picture still lets white through";
}

TEST_F(Pipeline, MaskedContentStaysInsideItsMaskAndWhatFollowsIsNot) {
    GameObject::Create("Main Camera")->AddComponent<Camera>()->set_backgroundColor(Color::white());
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    // A 200 x 200 viewport around the centre (284..484, 412..612) holding content wider than
    // it: a plain bar, a picture and a focused field; then an unmasked bar below it.
    GameObject* view = GameObject::CreateUI("View", canvas);
    view->rectTransform()->set_sizeDelta({200, 200});
    view->AddComponent<RectMask2D>();
    UiBox("Bar", view, {0, 60}, {400, 40}, Color::FromBytes(0, 0, 255));
    UiBox("Picture", view, {0, 0}, {400, 40}, Color::white())
        ->GetComponent<Image>()
        ->set_sprite(Resources::LoadSprite("Images/twotone"));
    auto* input = UiBox("Field", view, {0, -60}, {400, 40}, Color::FromBytes(0, 200, 0))
                      ->AddComponent<InputField>();
    UiBox("Below", canvas, {0, -300}, {400, 40}, Color::FromBytes(0, 0, 255));
    input->ActivateInputField();
    m_harness.Step();
    ASSERT_TRUE(input->isFocused());
    Render();

    EXPECT_EQ(At(300, 452), kBlue);
    EXPECT_EQ(At(250, 452), kWhite);
    EXPECT_EQ(At(520, 452), kWhite);
    EXPECT_EQ(At(300, 512), kRed);
    EXPECT_EQ(At(470, 512), kBlue);
    EXPECT_EQ(At(250, 512), kWhite);
    EXPECT_EQ(At(520, 512), kWhite);
    // The field and its focus outline end at the mask too.
    EXPECT_EQ(At(384, 572), (Rgb{0, 200, 0}));
    EXPECT_EQ(At(185, 572), kWhite);
    EXPECT_EQ(At(185, 572 - 19), kWhite);
    // Past the mask nothing is clipped.
    EXPECT_EQ(At(200, 812), kBlue);
    EXPECT_EQ(At(570, 812), kBlue);
}

TEST_F(Pipeline, RawImagesShowTheirBufferAndPart) {
    auto buffer = [](std::vector<uint8_t> rgba) {
        auto t = std::make_shared<Texture2D>(2, 1);
        t->SetPixels(rgba);
        return t;
    };
    DrawList list;
    DrawCommand clear;
    clear.color = Color::white();
    list.commands.push_back(clear);
    DrawCommand raw;
    raw.kind = DrawKind::RawImage;
    raw.rect = {0, 0, 100, 50};
    raw.texture = buffer({255, 0, 0, 255, 0, 0, 255, 255});
    list.commands.push_back(raw);
    raw.rect = {200, 0, 100, 50};
    raw.uvRect = {0.5f, 0, 0.5f, 1};  // the right half only
    list.commands.push_back(raw);
    m_backend->Render(list);
    EXPECT_EQ(At(10, 25), kRed);
    EXPECT_EQ(At(90, 25), kBlue);
    EXPECT_EQ(At(210, 25), kBlue);
    EXPECT_EQ(At(290, 25), kBlue);
    m_host.Present();

    // A new buffer (perhaps at the freed one's address, with the same version) is shown, not
    // the old one's pixels.
    list.commands.resize(1);
    raw = DrawCommand{};
    raw.kind = DrawKind::RawImage;
    raw.rect = {0, 0, 100, 50};
    for (int i = 0; i < 3; ++i) {
        const uint8_t g = static_cast<uint8_t>(100 + i * 50);
        list.commands.resize(1);
        raw.texture = buffer({0, g, 0, 255, 0, g, 0, 255});
        list.commands.push_back(raw);
        m_backend->Render(list);
        EXPECT_EQ(At(10, 25), (Rgb{0, g, 0}));
        m_host.Present();
    }
}

// A window dragged to new sizes scales every text to sizes never seen before: the fonts
// opened for them (a file and a few megabytes each) must not pile up.
TEST_F(Pipeline, TextsAtEverNewSizesKeepFewFontsOpen) {
    auto openFiles = [] {
        std::error_code error;
        return std::distance(fs::directory_iterator("/proc/self/fd", error),
                             fs::directory_iterator());
    };
    const Vec2 before = m_backend->MeasureText("가", "", 40);
    const auto filesBefore = openFiles();
    for (int size = 10; size < 130; ++size) {
        m_backend->MeasureText("가나다", "", size);
        m_backend->MeasureText("가나다", "NoSuchFace", size);  // stands in with the default
        m_host.Present();
    }
    EXPECT_LT(openFiles() - filesBefore, 40);
    EXPECT_EQ(m_backend->MeasureText("가", "", 40), before);
    EXPECT_EQ(m_backend->MeasureText("가", "NoSuchFace", 40), before);
}

TEST_F(Pipeline, MeasuresTextWithTheRealFont) {
    Vec2 one = m_backend->MeasureText("가", "", 40);
    Vec2 three = m_backend->MeasureText("가나다", "", 40);
    Vec2 lines = m_backend->MeasureText("가\n나", "", 40);
    EXPECT_GT(one.x, 30);
    EXPECT_NEAR(three.x, 3 * one.x, 3);
    EXPECT_NEAR(lines.y, 2 * one.y, 2);
    EXPECT_LT(lines.x, one.x + 2);
}

}  // namespace
}  // namespace cardmath::sdl
