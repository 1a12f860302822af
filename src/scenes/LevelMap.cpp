/*
 * Builds the level map from the current course's table and the player's progress, then turns taps
 * on it into level loads. LevelGenerator counts its tiles in Awake and builds in Start: tiles
 * first, then an icon on each level's position, then the scroll range and the guide.
 * LevelDescribeClicked tests taps against the icons and the guide that LevelGenerator holds. The
 * two meet through GameController, which carries course and level between scenes, and
 * UserLevelInfo, which remembers the level opened last, so the next build can put the guide there.
 */
#include "scenes/LevelMap.h"

#include <algorithm>
#include <cmath>

#include "content/MyDataManager.h"
#include "content/UserLevelInfo.h"
#include "courses/ButtonSoundController.h"
#include "courses/CourseAudio.h"
#include "courses/GameController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "scenes/AppScenes.h"
#include "scenes/MapScroller.h"
#include "scenes/NavigationParts.h"
#include "scenes/UiParts.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

using engine::GameObject;
using engine::Log;
using engine::Vec2;

namespace {

// Only the caption is kept, which lets four tables with different row types feed the same map
// code.
struct LevelRow {
    std::string describe;
};

// The level table of a level course (none for the free courses).
std::vector<LevelRow> LevelTable(CourseType course) {
    std::vector<LevelRow> rows;
    const MyDataManager& data = MyDataManager::instance();
    auto add = [&rows](const auto& table) {
        for (const auto& level : table)
            rows.push_back({level.describe});
    };
    switch (course) {
        case CourseType::CountNum:
            add(data.countLevelData);
            break;
        case CourseType::PlusSub:
            add(data.plusSubLevelData);
            break;
        case CourseType::MulDiv:
            add(data.mulDivLevelData);
            break;
        case CourseType::Interest:
            add(data.instractLevelData);
            break;
        default:
            break;
    }
    return rows;
}

// Index into LevelDescribe::bgColors. CountNum has no case of its own and shares 0 with the
// courses that have no level table.
int ColorIndex(CourseType course) {
    switch (course) {
        case CourseType::PlusSub:
            return 1;
        case CourseType::MulDiv:
            return 2;
        case CourseType::Interest:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

// Sets both the locked and the unlocked look in full, so an icon can be switched either way by
// calling it again. A locked level shows no stars whatever `start` says; an unlocked one with
// `start` 2 lights the first two of three.
void LevelDescribe::SetDescribeInfo(bool locked, int32_t index, const std::string& describe,
                                    int32_t start) {
    isLocked = locked;
    levelIndex = index;
    if (indexNumText)
        indexNumText->set_text(std::to_string(index));
    if (locked) {
        // The caption's parent is switched off, not just the text, so whatever else sits under
        // that parent disappears with it.
        if (describeText)
            describeText->gameObject()->parent()->SetActive(false);
        if (lockImage)
            lockImage->SetActive(true);
    } else {
        if (lockImage)
            lockImage->SetActive(false);
        if (describeText) {
            describeText->gameObject()->parent()->SetActive(true);
            describeText->set_text(describe);
        }
    }
    for (int s = 0; s < 3; ++s)
        if (starts[static_cast<size_t>(s)])
            starts[static_cast<size_t>(s)]->SetActive(!locked && s < start);
    // The colour follows GameController's current course, not an argument, so the course must be
    // set before the icons are filled in.
    if (bgImage)
        bgImage->set_color(
            bgColors[static_cast<size_t>(ColorIndex(GameController::instance().curCourseType))]);
    if (iconImage)
        iconImage->set_color(locked ? engine::Color::FromBytes(200, 204, 214)
                                    : engine::Color::white());
}

void LevelMenuDialog::Awake() {
    const bool portrait = GameInfoSet::isShuPing;
    auto* rt = gameObject()->rectTransform();
    rt->set_anchoredPosition(portrait ? Vec2{0, 105} : Vec2{0, -8.81f});
    const float s = portrait ? 1.0f : 0.81172f;
    gameObject()->transform().set_localScale({s, s, 1});
    if (box)
        box->SetActive(false);
}

bool LevelMenuDialog::isShowing() const {
    return box && box->activeSelf();
}

void LevelMenuDialog::ShowMessage(const std::string& msg, float duration) {
    if (message)
        message->set_text(msg);
    if (box)
        box->SetActive(true);
    // Each call takes a new number and its timer hides the box only if that number is still the
    // latest. With a 2 second message at 0 s and another at 1 s, the first timer fires at 2 s and
    // does nothing, and the box closes at 3 s.
    const std::uint64_t call = ++m_call;
    After(duration, [this, call] {
        if (call == m_call && box)
            box->SetActive(false);
    });
}

int32_t LevelGenerator::TilesFor(int32_t levels, int32_t perTile1, int32_t perTile2) {
    // With no positions on either tile the sum below would never grow and the loop would not end.
    if (perTile1 <= 0 && perTile2 <= 0)
        return 1;
    int32_t n = 0;
    int32_t sum = 0;
    while (sum < levels) {
        n += 1;
        // Kinds alternate, starting with kind 1. For 12 levels with 5 and 4 positions the sum goes
        // 5, 9, 14, so three tiles are needed.
        sum += (n % 2 == 1) ? perTile1 : perTile2;
    }
    return std::max(n, 1);
}

// Runs before Start, which needs these counts and the tile height to lay out the map. The height
// includes the tile's scale, since tiles are stacked by the size they appear at.
void LevelGenerator::Awake() {
    if (levelbg_1)
        bg_count_1 = levelbg_1->childCount();
    if (levelbg_2)
        bg_count_2 = levelbg_2->childCount();
    if (levelbg_1)
        ydelta = levelbg_1->rectTransform()->sizeDelta().y * levelbg_1->transform().localScale().y;
    const bool portrait = GameInfoSet::isShuPing;
    if (btnBack[0])
        btnBack[0]->SetActive(portrait);
    if (btnBack[1])
        btnBack[1]->SetActive(!portrait);
}

void LevelGenerator::Start() {
    GenerateLevels();
}

// Adds the two anchored positions: a tile at (0, 1000) with a position at (120, 300) gives (120,
// 1300).
Vec2 LevelGenerator::InContent(GameObject* position) const {
    // Positions are children of their tile; tiles are children of bgParent.
    const Vec2 tile = position->parent()->rectTransform()->anchoredPosition();
    const Vec2 local = position->rectTransform()->anchoredPosition();
    return {tile.x + local.x, tile.y + local.y};
}

// Order matters here: positions are gathered before icons are placed on them, icons exist before
// their stars are animated, and the content is scaled before the scroll range and the guide use
// that scale.
void LevelGenerator::GenerateLevels() {
    const CourseType course = GameController::instance().curCourseType;
    auto& game = GameController::instance();
    const std::vector<LevelRow> table = LevelTable(course);
    std::vector<UserLevelInfo::LevelInfo>* progress =
        UserLevelInfo::instance().GetLevelInfo(course);
    const auto levels = static_cast<int32_t>(table.size());
    if (progress && progress->size() != table.size())
        Log::Warning("LevelGenerator: ", progress->size(), " progress entries for ", levels,
                     " levels; the missing ones show locked");

    const int32_t tiles = TilesFor(levels, bg_count_1, bg_count_2);
    levelPosTransform.clear();
    icons.clear();
    if (!levelbg_1 || !bgParent)
        return;
    // Positions are gathered tile by tile from the bottom up, so entry k is the place of level k +
    // 1. The order of the children within a tile therefore sets the path the levels follow.
    for (const auto& child : levelbg_1->children())
        levelPosTransform.push_back(child.get());
    const Vec2 first = levelbg_1->rectTransform()->anchoredPosition();
    // Tile 0 is already in the scene, so only the rest are made. Odd i gives kind 2, the same
    // alternation TilesFor counts with; if the two differed, there could be fewer positions than
    // levels.
    for (int32_t i = 1; i < tiles; ++i) {
        if (!makeTile)
            break;
        GameObject* copy = makeTile(i % 2 == 1 ? 2 : 1, bgParent.get());
        copy->set_name(i % 2 == 1 ? "levelbg_2" : "levelbg_1");
        copy->rectTransform()->set_anchoredPosition(
            {first.x, first.y + ydelta * static_cast<float>(i)});
        for (const auto& child : copy->children())
            levelPosTransform.push_back(child.get());
    }
    if (levelbg_2)
        levelbg_2->SetActive(false);
    GameObject* background = GameObject::FindByName("BackgroundImage");
    if (background) {
        // The content is made as tall as the whole stack: three tiles with a ydelta of 1000 give
        // 3000. The width stays as it was.
        auto* content = background->rectTransform();
        content->set_sizeDelta({content->sizeDelta().x, ydelta * static_cast<float>(tiles)});
    }
    for (int32_t k = 0; k < levels && makeIcon && background; ++k) {
        GameObject* position = levelPosTransform[static_cast<size_t>(k)].get();
        GameObject* icon = makeIcon(background);
        icon->set_name("Level" + std::to_string(k + 1));
        icon->set_tag(LevelDescribe::kTag);
        icon->SetActive(true);
        icon->rectTransform()->set_anchoredPosition(InContent(position));
        auto* describe = icon->GetComponent<LevelDescribe>();
        const bool hasProgress = progress && k < static_cast<int32_t>(progress->size());
        // A level with no progress entry is treated as locked with no stars, so a table that has
        // grown past the saved progress still gives a full map.
        const bool locked = hasProgress ? (*progress)[static_cast<size_t>(k)].isLock : true;
        // The cast drops the fraction, so a score of 2.7 shows two stars.
        const int32_t stars =
            hasProgress ? static_cast<int32_t>((*progress)[static_cast<size_t>(k)].score) : 0;
        describe->SetDescribeInfo(locked, k + 1, table[static_cast<size_t>(k)].describe, stars);
        icons.push_back(describe);
    }

    // The guide's level: the one opened last, kept inside the map.
    int32_t g = UserLevelInfo::GetLastOpenedLevel(course);
    // -1 stands for no level opened yet; the guide then starts at the first one.
    if (g == -1)
        g = 0;
    if (levels > 0 && g >= levels) {
        Log::Warning("LevelGenerator: the last opened level ", g + 1, " is past the ", levels,
                     " levels; the guide stands at the last");
        g = levels - 1;
    }
    // -1 from here on means there is no level to stand at, which hides the guide at the end.
    guideLevel = (levels > 0 && g >= 0) ? g : -1;

    // Stars pop in only on the way back from a passed level, not when coming from the main menu.
    // The guide's level is the one just played, because opening it stored it as the last opened.
    if (!game.isFromMainMenuToLevelScene && game.isCurLevelSuccess && guideLevel >= 0) {
        LevelDescribe* icon = icons[static_cast<size_t>(guideLevel)].get();
        for (int s = 0; s < 3; ++s) {
            GameObject* star = icon->starts[static_cast<size_t>(s)].get();
            if (!star || !star->activeSelf())
                continue;
            // Lit stars shrink to nothing first and then grow back one after the other, starting
            // at 0.2, 0.5 and 0.8 seconds.
            star->transform().set_localScale({0, 0, 1});
            engine::Tweens::Scale(star, 1.0f, 0.2f)
                .SetEase(engine::Ease::OutElastic)
                .SetDelay(0.2f + 0.3f * static_cast<float>(s));
        }
    }

    if (background) {
        // Landscape enlarges the content by 1024 / 768, about 1.33. Anchored positions inside it
        // stay unscaled, so the scroll sums below multiply by this factor.
        const float scale = GameInfoSet::isShuPing ? 1.0f : 1024.0f / 768.0f;
        background->transform().set_localScale({scale, scale, 1});
    }
    if (cameraPositionController) {
        const float scale = background ? background->transform().localScale().y : 1.0f;
        GameObject* map = cameraPositionController->gameObject();
        const float visible = map->rectTransform()->size().y;
        float top = 0;
        if (!icons.empty()) {
            const auto* last = icons.back()->gameObject()->rectTransform();
            // The last icon counts as the topmost. At y 2000 and 100 high, with scale 1 and a view
            // of 1000, the limit is 2100 - 1000 + 40 = 1140. A map shorter than the view would
            // come out negative and is held at 0, which leaves nothing to scroll.
            top = (last->anchoredPosition().y + last->sizeDelta().y) * scale - visible + 40;
        }
        cameraPositionController->SetMinMaxValues(0, std::max(0.0f, top));
    }

    if (guideLevel >= 0 && cartoon) {
        PlaceGuide(guideLevel);
        // The guide is placed at once, but its shake and sound wait a tenth of a second after the
        // build.
        After(0.1, [this] { StartCartoonAnimation(); });
    } else if (cartoon) {
        cartoon->SetActive(false);
    }
}

Vec2 LevelGenerator::PlaceGuide(int32_t level) {
    // With no guide or a level outside the gathered positions, nothing moves and the result is (0,
    // 0).
    if (!cartoon || level < 0 || static_cast<size_t>(level) >= levelPosTransform.size())
        return {};
    GameObject* position = levelPosTransform[static_cast<size_t>(level)].get();
    // A position's first child, if it has one, marks where the guide stands relative to the icon;
    // without it the guide stands on the icon's own position. A mark to the right, such as x 80,
    // flips the guide with an x scale of -1 so that it faces the icon.
    GameObject* mark = position->childCount() > 0 ? position->GetChild(0) : nullptr;
    Vec2 at = InContent(position);
    bool mirror = false;
    if (mark) {
        const Vec2 m = mark->rectTransform()->anchoredPosition();
        mirror = m.x > 0;
        at = {at.x + m.x, at.y + m.y};
    }
    cartoon->SetActive(true);
    cartoon->rectTransform()->set_anchoredPosition(at);
    cartoon->transform().set_localScale({mirror ? -1.0f : 1.0f, 1, 1});
    if (cameraPositionController) {
        // The guide stands in the map's content, scaled with it.
        const engine::GameObject* content = cartoon->parent();
        const float scale = content ? content->transform().localScale().y : 1.0f;
        const float visible = cameraPositionController->gameObject()->rectTransform()->size().y;
        // Aims to put the guide 35% of the way up the view: at y 2000 with scale 1 and a view of
        // 1000, the map goes to 1650.
        cameraPositionController->GotoPosY(at.y * scale - visible * 0.35f);
    }
    return at;
}

// Arriving from the main menu plays one clip and returning from a passed level the other.
// Returning without a pass plays neither, and the guide stays still.
void LevelGenerator::StartCartoonAnimation() {
    auto& game = GameController::instance();
    if (game.isFromMainMenuToLevelScene)
        PlayAnimAudio(false);
    else if (game.isCurLevelSuccess)
        PlayAnimAudio(true);
}

void LevelGenerator::PlayAnimAudio(bool isSuccessAudio) {
    if (cartoon) {
        // Ends a tween still running on the guide first, so quick taps on it do not set two shakes
        // working on the same scale.
        engine::Tweens::Kill(cartoon.get(), true);
        engine::Tweens::ShakeScale(cartoon.get(), 0.6f, 0.25f);
    }
    if (cartoonAudio)
        cartoonAudio->PlayAudio(isSuccessAudio);
}

void LevelGenerator::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        BtnBackClick();
}

void LevelGenerator::BtnBackClick() {
    if (auto* sound = ButtonSoundController::instance())
        sound->PlayButtonSound();
    if (auto* overlay = PimLoadNextScene::Instance())
        overlay->LoadNextScene(AppScenes::kMainMenu);
    else
        engine::SceneManager::LoadScene(AppScenes::kMainMenu);
}

void LevelDescribeClicked::Update() {
    // Once a load has been seen, the flag stays set and this component ignores taps from then on;
    // nothing in this class clears it.
    if (auto* overlay = PimLoadNextScene::Instance(); overlay && overlay->isStartLoadScene()) {
        isStartLoadScene = true;
        return;
    }
    if (isStartLoadScene)
        return;
    Vec2 pos;
    // A press is only noted, and the release is looked for from the next frame on. A release
    // without a noted press is ignored.
    if (!m_pressed && TouchEvent::IsTouchBegin(pos)) {
        downPos = pos;
        m_pressed = true;
        return;
    }
    if (m_pressed && TouchEvent::IsTouchEnd(pos)) {
        m_pressed = false;
        upPos = pos;
        const float dx = upPos.x - downPos.x;
        const float dy = upPos.y - downPos.y;
        // Separates a tap from a drag of the map. A move of (2, 2) is about 2.83 pixels and counts
        // as a tap; exactly 3 does not. The press point is what gets tested, as that is where the
        // finger was aimed.
        if (std::sqrt(dx * dx + dy * dy) < kTapSlop)
            TapAt(downPos);
    }
}

// Tests from the top layer down and stops at the first hit: UI over the map, then the guide, then
// the icons. A guide overlapping an icon therefore takes the tap.
void LevelDescribeClicked::TapAt(Vec2 screen) {
    if (checkClickedOnUI && checkClickedOnUI->IsClickedOnUI(screen))
        return;
    LevelGenerator* map = LevelGenerator::Instance();
    if (!map)
        return;
    if (map->cartoon && map->cartoon->activeInHierarchy() &&
        map->cartoon->rectTransform()->ContainsWorldPoint(screen)) {
        map->PlayAnimAudio(false);
        return;
    }
    for (const auto& icon : map->icons) {
        if (!icon || !icon->gameObject()->rectTransform()->ContainsWorldPoint(screen))
            continue;
        if (auto* sound = ButtonSoundController::instance())
            sound->PlayButtonSound();
        if (icon->isLocked) {
            if (auto* dialog = LevelMenuDialog::Instance())
                dialog->ShowMessage(LevelGenerator::kLockedMessage, 2.0f);
            return;
        }
        auto& game = GameController::instance();
        // The icon shows a 1-based number and GetLevelIndex gives the 0-based one, so the icon
        // marked 5 stores 4. GenerateLevels reads the same 0-based value back to place the guide.
        game.curLevelIndex = icon->GetLevelIndex();
        UserLevelInfo::SetLastOpenedLevel(game.curCourseType, game.curLevelIndex);
        // Set before the delay, so a second tap within that tenth of a second cannot open another
        // level.
        isStartLoadScene = true;
        After(0.1, [] {
            // The target is the scene after this one in build order, not a named scene, so a scene
            // inserted between the two would be opened instead.
            const int next = engine::SceneManager::GetActiveScene().buildIndex + 1;
            if (auto* overlay = PimLoadNextScene::Instance())
                overlay->LoadNextScene(next);
            else
                engine::SceneManager::LoadSceneAsync(next);
        });
        return;
    }
}

}  // namespace cardmath
