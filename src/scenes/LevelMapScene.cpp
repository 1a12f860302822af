/*
 * Builds the level map's object tree in code: a masked, scrolling stack of tiles, a guide figure,
 * a layer of fixed controls above them and a loading overlay. MakeTile supplies the place marks
 * and MakeIcon a level icon; Build passes both to LevelGenerator as callables, along with the
 * first tile, a hidden second tile, the guide and the scroller. The LevelScreen object that owns
 * the generator stays inactive until the end of Build, because its fields are filled one by one
 * after the component is added.
 */
#include "content/MyResourcesSimpleManager.h"
#include "courses/CourseAudio.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/LevelMap.h"
#include "scenes/MapScroller.h"
#include "scenes/NavigationParts.h"
#include "scenes/UiParts.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// Sizes in canvas units. The outermost places, at x = 250 either side, carry captions 240 wide
// that reach 370, just inside the half width of 384.
constexpr float kTileWidth = 768;
constexpr float kTileHeight = 960;

// Icon positions on each tile kind, from the tile's bottom centre, each with the place of
// the guide beside it: apart enough that no caption runs onto the next icon and the guide
// stands clear of the icons and captions around it.
struct MapPlace {
    Vec2 at;
    Vec2 guide;
};
// The guide offset counts from the icon's place, not from the tile: the first place is (-190, 150)
// with offset (150, 80), so its guide stands at (-40, 230) from the tile's bottom centre.
constexpr MapPlace kTile1[] = {{{-190, 150}, {150, 80}},
                               {{110, 260}, {-150, 20}},
                               {{240, 510}, {-150, 40}},
                               {{-60, 570}, {150, 20}},
                               {{-230, 820}, {150, 20}}};
// The second and fourth places stand by the edge with icons on their inner side: their guide
// stands under the caption, nearer the edge.
constexpr MapPlace kTile2[] = {{{40, 150}, {-150, 0}},   {{250, 270}, {70, -250}},
                               {{20, 420}, {150, 20}},   {{-250, 540}, {-70, -246}},
                               {{-40, 690}, {-150, 20}}, {{200, 830}, {-150, 20}}};

// A kind other than 1 gives the second tile. The marks are named Pos1, Pos2 and so on in table
// order, each with a child GuideMark, so reordering a table changes which place a name stands for.
GameObject* MakeTile(int kind, GameObject* parent) {
    GameObject* tile = ui::Place(kind == 1 ? "levelbg_1" : "levelbg_2", parent, {0.5f, 0}, {0, 0},
                                 {kTileWidth, kTileHeight});
    ui::Paint(tile, kind == 1 ? Color::FromBytes(214, 240, 200) : Color::FromBytes(232, 244, 196))
        ->set_raycastTarget(false);
    int i = 0;
    auto place = [&](const MapPlace& p) {
        GameObject* position =
            ui::Place(("Pos" + std::to_string(++i)).c_str(), tile, {0.5f, 0}, p.at, {10, 10});
        // With a centred pivot the table's position is the mark's centre, the same point the guide
        // offset is measured from.
        position->rectTransform()->set_pivot({0.5f, 0.5f});
        ui::Place("GuideMark", position, {0.5f, 0.5f}, p.guide, {10, 10});
    };
    if (kind == 1)
        for (const MapPlace& p : kTile1)
            place(p);
    else
        for (const MapPlace& p : kTile2)
            place(p);
    return tile;
}

// Returns the icon still inactive, so the caller can place and fill it before switching it on. The
// images laid over the background give up raycasts, which leaves the background to take the touch.
GameObject* MakeIcon(GameObject* parent) {
    GameObject* icon = ui::Place("LevelDescribe", parent, {0.5f, 0}, {0, 0}, {150, 150});
    icon->rectTransform()->set_pivot({0.5f, 0.5f});
    // Switched off before LevelDescribe is added, so that the component does not wake with its
    // images and texts unset.
    icon->SetActive(false);
    auto* describe = icon->AddComponent<LevelDescribe>();
    describe->bgColors = {Color::FromBytes(255, 200, 90), Color::FromBytes(110, 200, 120),
                          Color::FromBytes(100, 170, 240), Color::FromBytes(190, 140, 230)};
    describe->bgImage = ui::Paint(icon, Color::white(), "level");
    GameObject* face = ui::Centred("UnLocked", icon, {0, 6}, {118, 118});
    describe->iconImage = ui::Paint(face, Color::white(), "level");
    face->GetComponent<engine::Image>()->set_raycastTarget(false);
    GameObject* number = ui::Centred("Index", icon, {0, 6}, {118, 100});
    describe->indexNumText = number->AddComponent<engine::Text>();
    describe->indexNumText->set_fontSize(60);
    describe->indexNumText->set_alignment(TextAnchor::MiddleCenter);
    describe->indexNumText->set_color(ui::kInk);
    // The caption spans 78 to 122 units below the icon's centre, just clear of the icon's own
    // lower edge at 75.
    GameObject* caption = ui::Centred("Describe", icon, {0, -100}, {240, 44});
    ui::Paint(caption, Color::FromBytes(255, 255, 255, 210), "panel")->set_raycastTarget(false);
    describe->describeText = ui::Label(caption, "", 22);
    GameObject* lock = ui::Centred("Lock", icon, {48, -44}, {62, 62});
    ui::Paint(lock, Color::white(), "lock")->set_raycastTarget(false);
    describe->lockImage = lock;
    // Stars stand at x = -46, 0 and 46, the middle one 12 units higher, and are stored in starts
    // from left to right.
    for (int s = 0; s < 3; ++s) {
        GameObject* star = ui::Centred(("Star" + std::to_string(s + 1)).c_str(), icon,
                                       {-46.0f + 46.0f * s, s == 1 ? 86.0f : 74.0f}, {48, 48});
        ui::Paint(star, Color::white(), "star")->set_raycastTarget(false);
        describe->starts[static_cast<size_t>(s)] = star;
    }
    return icon;
}

}  // namespace

void LevelMapScene::Build() {
    const bool portrait = GameInfoSet::isShuPing;
    ui::MakeCamera();
    GameObject* canvas = ui::MakeCanvas("Canvas", portrait);
    ui::Paint(ui::Fill("Sky", canvas), Color::FromBytes(205, 230, 250));

    GameObject* map = ui::Fill("Map", canvas);
    map->AddComponent<engine::RectMask2D>();
    // Anchored at the bottom centre, so height 0 shows the foot of the first tile and the scroller
    // lowers this object to bring higher tiles into view. The guide is a child too, and so moves
    // with the tiles.
    GameObject* background =
        ui::Place("BackgroundImage", map, {0.5f, 0}, {0, 0}, {kTileWidth, kTileHeight});
    GameObject* tiles = ui::Fill("Tiles", background);
    GameObject* first = MakeTile(1, tiles);
    auto* scroller = map->AddComponent<CameraPositionController>();
    scroller->content = background;

    GameObject* guide = ui::Place("Cartoon_Panan", background, {0.5f, 0}, {0, 0}, {120, 150});
    // The pivot lies 30 of the 150 units up, so the guide is positioned by a point just above its
    // lower edge.
    guide->rectTransform()->set_pivot({0.5f, 0.2f});
    auto* guideImage = ui::Paint(guide, Color::white());
    guideImage->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/Cartoon", "right-body"));
    guideImage->set_preserveAspect(true);
    guide->AddComponent<engine::AudioSource>();
    guide->SetActive(false);

    GameObject* overlay = ui::Fill("UI", canvas);
    // The check looks only at graphics under this overlay: the back buttons and the dialog count
    // as interface, the tiles and the guide do not.
    auto* check = overlay->AddComponent<CheckClickedOnUI>();
    GameObject* screen = GameObject::CreateUI("LevelScreen", canvas);
    screen->SetActive(false);  // wakes once the map's parts exist
    auto* generator = screen->AddComponent<LevelGenerator>();
    screen->AddComponent<LevelDescribeClicked>()->checkClickedOnUI = check;
    generator->bgParent = tiles;
    generator->levelbg_1 = first;
    // The second tile is only a template. It hangs under the screen rather than among the tiles,
    // and has its own inactive flag so that it stays hidden once the screen wakes.
    GameObject* template2 = MakeTile(2, screen);
    template2->SetActive(false);
    generator->levelbg_2 = template2;
    generator->cameraPositionController = scroller;
    generator->cartoon = guide;
    generator->cartoonAudio = guide->AddComponent<CourseAudio>();
    generator->makeTile = MakeTile;
    generator->makeIcon = MakeIcon;

    const char* names[2] = {"Btn_Back", "Btn_Back-hp"};
    for (int i = 0; i < 2; ++i) {
        auto* back = ui::TextButton(names[i], overlay, {0, 0}, {150, 72}, "◀ 메뉴", 30, generator,
                                    [generator] { generator->BtnBackClick(); });
        auto* rt = back->gameObject()->rectTransform();
        // Anchor and pivot both move to the top left corner before the position is set, which
        // makes (20, -20) a margin of 20 units from that corner.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->set_pivot({0, 1});
        rt->set_anchoredPosition({20, -20});
        generator->btnBack[static_cast<size_t>(i)] = back->gameObject();
    }

    GameObject* dialogObject = ui::Centred("LevelMenuDialog", overlay, {0, 0}, {560, 110});
    GameObject* box = ui::Fill("Bg", dialogObject);
    ui::Paint(box, Color::FromBytes(255, 244, 200), "panel");
    // Inactive while the component is added and given its box and message, so it wakes with both
    // in place.
    dialogObject->SetActive(false);
    auto* dialog = dialogObject->AddComponent<LevelMenuDialog>();
    dialog->box = box;
    dialog->message = ui::Label(box, "", 30);
    dialogObject->SetActive(true);

    BuildLoadingOverlay(canvas);
    screen->SetActive(true);
}

}  // namespace cardmath
