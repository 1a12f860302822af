/*
 * Fills a grid in the world with pictures, reveals them one by one and then keeps them in step
 * with a changing value. The two generating methods draw pictures from a pool into showingSprites;
 * BeginShowing keeps the callback and the slot order, ShowSprites places the pictures, and the
 * Reveal coroutine shows them and runs the callback. PlusSubValue later recolours or marks them in
 * a second coroutine. Pictures return to the pool through Release. Generating appends to
 * showingSprites without emptying it, so ClearShowingObject belongs before a new set.
 */
#include "courses/visuals/ArrayObjectsGenerator2.h"

#include "content/MyDataManager.h"
#include "content/MyResourcesSimpleManager.h"
#include "courses/ButtonSoundController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/visuals/ObjectSprite2.h"
#include "courses/visuals/ObjectsCollectingBox.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "shell/GameInfoSet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace cardmath {

namespace {

// A thing's coloured picture starts with "w", its grey twin with "h".
std::string Twin(char first, const std::string& name) {
    // The first letter is replaced, not put in front: Twin('h', "wcat") gives "hcat". An empty
    // name gives the letter alone.
    return name.empty() ? std::string(1, first) : first + name.substr(1);
}

// Builds a hidden pill with a number label and hands the label back through text, which must not
// be null. Both anchors are the same point, so position is an offset from that corner of the
// canvas: {1, 1} with {-90, -40} lies 90 units in from the right and 40 down from the top.
engine::GameObject* Marker(const char* name, engine::GameObject* canvas, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Text** text) {
    engine::GameObject* marker = engine::GameObject::CreateUI(name, canvas);
    auto* rt = marker->rectTransform();
    rt->SetAnchors(anchor, anchor);
    rt->set_anchoredPosition(position);
    rt->set_size({150, 64});
    auto* pill = marker->AddComponent<engine::Image>();
    pill->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/UI", "button"));
    pill->set_color(engine::Color::FromBytes(255, 183, 77));
    pill->set_raycastTarget(false);
    auto* label = engine::GameObject::CreateUI("Text", marker)->AddComponent<engine::Text>();
    label->rectTransform()->set_size({150, 64});
    label->set_alignment(engine::TextAnchor::MiddleCenter);
    label->set_fontSize(38);
    label->set_color(engine::Color::white());
    *text = label;
    marker->SetActive(false);
    return marker;
}

}  // namespace

ArrayObjectsGenerator2* ArrayObjectsGenerator2::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::Create("ArrayObjectsGenerator2", parent);
    // The grid is laid out around this object: lowered so the first row clears the counters.
    root->transform().set_localPosition({0, -1.2f, 0});
    // The audio source is added before the generator so that Awake, which looks it up on the same
    // object, finds it.
    root->AddComponent<engine::AudioSource>();
    auto* generator = root->AddComponent<ArrayObjectsGenerator2>();

    // Drawn under the play screen's own canvases, over the world.
    engine::GameObject* labels = engine::GameObject::CreateUI("ArrayLabels");
    auto* canvas = labels->AddComponent<engine::Canvas>();
    canvas->set_sortingOrder(-10);
    generator->labelCanvas = labels;
    // One variable serves both Marker calls, so its value is copied off after the first, before
    // the second overwrites it.
    engine::Text* text = nullptr;
    generator->lessIndecator = Marker("lessIndecator", labels, {0, 1}, {90, -40}, &text);
    generator->lessIndecatorText = text;
    generator->moreIndecator = Marker("moreIndecator", labels, {1, 1}, {-90, -40}, &text);
    generator->moreIndecatorText = text;
    generator->redPointSprite =
        MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>("Images/UI",
                                                                                 "redpoint");
    auto* box = ObjectsCollectingBox::Create(root, generator);
    box->transform().set_localPosition({0, -2.4f, 0});
    box->transform().set_localScale({0.8f, 0.8f, 1});
    generator->objectsCollectingBox = box;
    return generator;
}

void ArrayObjectsGenerator2::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    std::random_device seed;
    m_placement.seed(seed());
}

std::shared_ptr<const engine::Sprite> ArrayObjectsGenerator2::LoadPicture(const std::string& path,
                                                                          const std::string& name) {
    auto sprite =
        MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(path, name);
    if (sprite)
        return sprite;
    // A table row naming a missing picture plays on with a placeholder.
    if (m_missingLogged.insert(path + "/" + name).second)
        engine::Log::Warning("ArrayObjectsGenerator2: no picture ", path, "/", name,
                             "; a placeholder is shown");
    return MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>("Images/UI",
                                                                                    "missing");
}

// Returns a picture from the pool, or a new one, inactive and at scale 1; the caller adds it to
// showingSprites, and ShowSprites places and activates it. A flag asks for the grey or the colour
// twin to be loaded from path, but a sprite passed in wins over its flag. With a flag off, what
// was passed goes to InitSprite as it is, null included.
ObjectSprite2* ArrayObjectsGenerator2::GetObjectSprite(
    const std::string& path, std::string resName, bool initGraysp,
    std::shared_ptr<const engine::Sprite> graysp, bool initColorsp,
    std::shared_ptr<const engine::Sprite> colorsp) {
    ObjectSprite2* sprite = nullptr;
    // Empty references in the pool are dropped until a live picture turns up or the pool runs out.
    while (!sprite && !spritePool.empty()) {
        sprite = spritePool.back().get();
        spritePool.pop_back();
    }
    if (!sprite)
        sprite = ObjectSprite2::Create(gameObject(), labelCanvas.get());
    if (initGraysp && !graysp) {
        resName = Twin('h', resName);
        graysp = LoadPicture(path, resName);
    }
    if (initColorsp && !colorsp) {
        resName = Twin('w', resName);
        colorsp = LoadPicture(path, resName);
    }
    sprite->InitSprite(std::move(graysp), std::move(colorsp));
    sprite->transform().set_localScale({1, 1, 1});
    // The object's name is used later: EnterBox searches in it and Update derives the sound from
    // it. When a twin was loaded, it is that twin's name.
    sprite->gameObject()->set_name(resName);
    sprite->gameObject()->SetActive(false);
    return sprite;
}

// Returns false when there is nothing to show, having already run the callback, so the caller must
// simply leave. Otherwise it keeps the callback for Completed and fills the slot order with 0, 1,
// 2 and so on, so that slot k shows picture k until Generate shuffles.
bool ArrayObjectsGenerator2::BeginShowing(engine::Callback<void()> onCompleted) {
    if (showingSprites.empty()) {
        // The question must not wait for pictures that never come.
        engine::Log::Warning("ArrayObjectsGenerator2: nothing to show");
        onCompleted();
        return false;
    }
    onGenerateCompleted = std::move(onCompleted);
    randomArrayIndex.resize(showingSprites.size());
    std::iota(randomArrayIndex.begin(), randomArrayIndex.end(), 0);
    return true;
}

void ArrayObjectsGenerator2::Generate(const std::vector<int32_t>& kindCounts,
                                      const std::string& path,
                                      const std::vector<std::string>& kindResNames,
                                      bool isRandomLocation, int32_t countPerRow, float duration,
                                      engine::Callback<void()> onCompleted) {
    showType = ShowType::Normal;
    // Counts and names are paired by position and the shorter list ends the loop. Counts of 3 and
    // 2 give five pictures, the three of the first kind ahead; a count of zero or less adds none.
    for (size_t i = 0; i < kindCounts.size() && i < kindResNames.size(); ++i)
        for (int32_t n = 0; n < kindCounts[i]; ++n)
            showingSprites.push_back(
                GetObjectSprite(path, kindResNames[i], false, nullptr, true, nullptr));
    if (!BeginShowing(std::move(onCompleted)))
        return;
    const auto total = static_cast<int32_t>(showingSprites.size());
    // Only the slot order is mixed, not showingSprites. Places are still filled from the start of
    // the grid, so the kinds mingle while the grid stays regular.
    if (isRandomLocation) {
        std::uniform_int_distribution<int32_t> pick(0, total - 1);
        for (int32_t i = 0; i < total; ++i)
            if (const int32_t a = pick(m_placement); a != i)
                std::swap(randomArrayIndex[static_cast<size_t>(i)],
                          randomArrayIndex[static_cast<size_t>(a)]);
    }
    ShowSprites(total, countPerRow, duration);
}

void ArrayObjectsGenerator2::GeneratePlusSubstractThings(bool isPlus, int32_t plusSubValue1,
                                                         int32_t plusSubValue2,
                                                         const std::string& path,
                                                         const std::string& colorResName,
                                                         int32_t countPerRow, float duration,
                                                         engine::Callback<void()> onCompleted) {
    showType = isPlus ? ShowType::Plus : ShowType::Sub;
    const int32_t P = plusSubNumber1 = plusSubValue1;
    const int32_t Q = plusSubNumber2 = plusSubValue2;
    plusSubCurValue = 0;
    // The page starts at the end value, P + Q when adding and P when subtracting, rounded down to
    // a multiple of the page size. With 20 to a page, adding 23 and 5 gives T = 28 and S = 20, so
    // A = 3 and B = 5 pictures stand for 21 to 28.
    const int32_t T = isPlus ? P + Q : P;
    const int32_t S = plusSubStartShowIndex =
        countPerPage > 0 ? T / countPerPage * countPerPage : 0;
    const int32_t A = plusSubShowNumber1 = std::max(P - S, 0);
    // Subtracting starts from P + Q pictures, which may run past the page, so B is cut to the room
    // left: with 20 to a page, P = 18 and Q = 7 show 18 and 2 pictures. When adding, S comes from
    // P + Q itself, so the pictures fit without a cut.
    int32_t B = P + Q - S - A;
    if (!isPlus)
        B = std::min(B, countPerPage - A);
    B = plusSubShowNumber2 = std::max(B, 0);

    // Both twins are loaded once here and passed to the sprites, which is why the loading flags
    // are off in the calls below.
    colorSprite = LoadPicture(path, colorResName);
    graySprite = LoadPicture(path, Twin('h', colorResName));
    // The labels count on from the pages before, so a page with S = 20 starts at 21.
    int32_t number = S;
    for (int32_t i = 0; i < A; ++i) {
        ObjectSprite2* sprite =
            GetObjectSprite(path, colorResName, false, nullptr, false, colorSprite);
        sprite->SetText(std::to_string(++number), !isPlus);
        showingSprites.push_back(sprite);
    }
    // EnlargeCanvas goes to the last picture of the first group when subtracting, and to the last
    // of both groups when adding, so the adding case has to wait until the second loop is done.
    if (!isPlus && !showingSprites.empty())
        showingSprites.back()->EnlargeCanvas();
    for (int32_t i = 0; i < B; ++i) {
        // When adding, the second group needs both twins: it is revealed grey and coloured as the
        // value grows. When subtracting, it starts coloured and is marked with a symbol instead,
        // so it gets no grey one.
        ObjectSprite2* sprite =
            isPlus ? GetObjectSprite(path, colorResName, false, graySprite, false, colorSprite)
                   : GetObjectSprite(path, colorResName, false, nullptr, false, colorSprite);
        sprite->SetText(std::to_string(++number), false);
        showingSprites.push_back(sprite);
    }
    if (isPlus) {
        if (!showingSprites.empty())
            showingSprites.back()->EnlargeCanvas();
        // When adding, the rest of the page is filled with numbered red points: after 3 and 5
        // pictures of 20 come twelve, 29 to 40. Reveal leaves them out; ChangeSprite brings them
        // up once the value carries the count past P + Q.
        for (int32_t i = A + B; i < countPerPage; ++i) {
            ObjectSprite2* sprite =
                GetObjectSprite(path, "redPoint", false, nullptr, false, redPointSprite);
            sprite->gameObject()->set_name("redPoint");
            sprite->SetText(std::to_string(++number), false);
            sprite->ShowIndecator(false);
            showingSprites.push_back(sprite);
        }
    }
    if (!BeginShowing(std::move(onCompleted)))
        return;
    const auto total = static_cast<int32_t>(showingSprites.size());
    ShowSprites(total, countPerRow, duration);
}

void ArrayObjectsGenerator2::ShowSprites(int32_t total, int32_t countPerRow, float duration) {
    const engine::Camera* camera = engine::Camera::main();
    // This is the world position of the screen's lower-left corner. Doubling it gives the visible
    // width and height only while the camera looks at the world's origin.
    const engine::Vec3 corner = camera ? camera->ScreenToWorldPoint({0, 0, 0}) : engine::Vec3{};
    const float W = -2 * corner.x;
    const float H = -2 * corner.y;
    // front() is allowed because BeginShowing has already turned an empty set away. The first
    // picture's width stands for all of them.
    const float g = showingSprites.front()->GetSpriteWidth();
    countPerRow = std::max(countPerRow, 1);
    const float h = W / static_cast<float>(countPerRow);
    // A picture covers 80 percent of its cell: six to a row on a width of 12 make cells of 2 and
    // pictures 1.6 wide.
    spriteScale = g > 0 ? h * 0.8f / g : 1;
    // The step is negative because rows run downward, and it comes from the width before scaling:
    // a width of 2 gives -1.76.
    float s = -(std::abs(g) * 0.8f * 1.1f);
    spriteStepY = s;
    float y0 = H / 2 - h / 2;
    // On screens taller than 1.6 times their width the grid starts half a row lower, s being
    // negative.
    if (engine::Screen::width() > 0 &&
        static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width()) >
            1.6f)
        y0 += s / 2;
    float scale = spriteScale;
    if (!GameInfoSet::isShuPing) {
        scale *= 0.7f;
        s *= 1.1f;
    }
    float fineness = 1;
    const std::vector<engine::Vec2> places =
        Places(total, {W, h, y0, s, std::abs(g) * scale, countPerRow}, fineness);
    // Places reports how far it had to shrink the grid, and the scale and the stored row step must
    // follow it to match the places it returned.
    scale *= fineness;
    spriteScale = scale;
    spriteStepY *= fineness;
    for (int32_t k = 0; k < total; ++k) {
        // Slot k owns place k and the order list names the picture standing there, so revealing
        // slot by slot runs along the grid even when the pictures are shuffled.
        ObjectSprite2* sprite =
            showingSprites[static_cast<size_t>(randomArrayIndex[static_cast<size_t>(k)])].get();
        if (!sprite)
            continue;
        const engine::Vec2 at = places[static_cast<size_t>(k)];
        sprite->transform().set_localPosition({at.x, at.y, 2});
        sprite->transform().set_localScale({scale, scale, 1});
        sprite->gameObject()->SetActive(true);
    }
    // The duration is spread over the whole set: 20 pictures in 4 seconds give 0.2 each. Red
    // points count too, so a page revealing only 8 of its 20 is done after seven waits, 1.4
    // seconds. ValueAnimation uses the same pause.
    interval = duration / static_cast<float>(total);
    curIndex = 0;
    // An earlier reveal must stop first, since both would advance the same curIndex.
    StopCoroutine(m_reveal);
    m_reveal = StartCoroutine(Reveal());
}

// Finds the lowest bottom edge among the active parts along the top and gives it relative to this
// object. Corner 0 is the lower-left one and is read as screen pixels. With no camera or no such
// part the result is infinity, so the comparison in Places never lowers the first row.
float ArrayObjectsGenerator2::Ceiling() const {
    float ceiling = std::numeric_limits<float>::infinity();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return ceiling;
    for (const auto& part : topToClear) {
        if (!part || !part->activeInHierarchy() || !part->rectTransform())
            continue;
        const float bottom = part->rectTransform()->GetWorldCorners()[0].y;
        ceiling = std::min(ceiling, camera->ScreenToWorldPoint({0, bottom, 0}).y);
    }
    return ceiling - transform().position().y;
}

// Looks for total free places, first in the grid as given and then in ever finer ones, leaving out
// cells that touch the ring's reach and rows below the floor. The first try with room for all is
// returned, its factor left in fineness. If none has room, the result is the plain grid with
// fineness 1, obstacles ignored.
std::vector<engine::Vec2> ArrayObjectsGenerator2::Places(int32_t total, Grid grid,
                                                         float& fineness) const {
    // Copied before the ceiling moves the first row, because the fallback at the end uses the
    // unmoved grid.
    const Grid plain = grid;
    // The first row's pictures under the parts along the top, with the grid's own margin.
    const float ceiling = Ceiling() - grid.cell * 0.05f;
    // The row is lowered only if its pictures' top edge would pass the ceiling: under a ceiling of
    // 3, pictures 1.6 high get their centre at 2.2.
    if (grid.firstRow + grid.side / 2 > ceiling)
        grid.firstRow = ceiling - grid.side / 2;
    // The ring with its cards and the open drawer, in this object's units.
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec3 origin = transform().position();
    std::vector<engine::Rect> keepClear;
    float floor = -std::numeric_limits<float>::infinity();
    if (camera && ringToClear && ringToClear->radiuProgressBar) {
        auto* ring = ringToClear->radiuProgressBar->rectTransform();
        const auto corners = ring->GetWorldCorners();
        // The ring's width in its parent's units against its width in pixels gives the factor for
        // the reach and for bottomToClear: 300 pixels for 200 units make 1.5.
        const float units = ring->localScale().x * ring->size().x;
        const float pixelsPerUnit = units > 0 ? (corners[2].x - corners[0].x) / units : 0;
        const engine::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f,
                                  (corners[0].y + corners[2].y) * 0.5f};
        const engine::Rect reach = ringToClear->ReachOf(cardsToClear);
        const engine::Vec3 low = camera->ScreenToWorldPoint(
            {centre.x + reach.x * pixelsPerUnit, centre.y + reach.y * pixelsPerUnit, 0});
        const engine::Vec3 high =
            camera->ScreenToWorldPoint({centre.x + (reach.x + reach.width) * pixelsPerUnit,
                                        centre.y + (reach.y + reach.height) * pixelsPerUnit, 0});
        // Subtracting the origin brings the rectangle into the coordinates in which the places are
        // given.
        keepClear.push_back({low.x - origin.x, low.y - origin.y, high.x - low.x, high.y - low.y});
        // bottomToClear is measured up from the screen's lower edge. At zero or less the floor
        // stays at minus infinity, and the first try then goes on downward until it has enough
        // places.
        if (bottomToClear > 0)
            floor = camera->ScreenToWorldPoint({0, bottomToClear * pixelsPerUnit, 0}).y - origin.y;
    }
    // The grid as it is when nothing is in the way; else finer, its top edge where it was.
    constexpr float kFiner = 0.92f;
    constexpr float kFinest = 0.4f;
    std::vector<engine::Vec2> places;
    // Eleven sizes are tried at most: the factor is about 0.43 in the last round, and the next,
    // just under 0.4, ends the loop.
    for (fineness = 1; fineness >= kFinest; fineness *= kFiner) {
        const float cell = grid.cell * fineness;
        const float side = grid.side * fineness;
        const float margin = cell * 0.05f;
        // A finer grid takes as many columns as the width holds, never fewer than asked: width 12
        // with cells of 2 has 6, still 6 at 0.92, and 7 at 0.846. The small addend keeps rounding
        // from losing a column that fits exactly.
        const int32_t columns =
            fineness == 1 ? grid.columns
                          : std::max(grid.columns, static_cast<int32_t>(grid.width / cell + 1e-3f));
        // Finer columns may not fill the width, so the rows are centred.
        const float left =
            fineness == 1 ? -grid.width / 2 : -static_cast<float>(columns) * cell / 2;
        places.clear();
        for (int32_t r = 0; static_cast<int32_t>(places.size()) < total; ++r) {
            // The second term lifts the smaller pictures so that their top edge stays where it
            // was: a side of 1.6 shrunk to 1.472 moves the centre up by 0.064.
            const float y = grid.firstRow + (grid.side - side) / 2 +
                            static_cast<float>(r) * grid.rowStep * fineness;
            // Rows only go down, so after one that dips below the floor no later one can fit.
            if (y - side / 2 < floor)
                break;
            for (int32_t c = 0; c < columns && static_cast<int32_t>(places.size()) < total; ++c) {
                const float x = left + cell / 2 + static_cast<float>(c) * cell;
                const engine::Rect picture{x - side / 2 - margin, y - side / 2 - margin,
                                           side + 2 * margin, side + 2 * margin};
                const bool blocked =
                    std::any_of(keepClear.begin(), keepClear.end(), [&](const engine::Rect& k) {
                        // The comparisons are strict, so a picture whose margin just touches a
                        // rectangle still counts as free.
                        return picture.x < k.x + k.width && k.x < picture.x + picture.width &&
                               picture.y < k.y + k.height && k.y < picture.y + picture.height;
                    });
                if (!blocked)
                    places.push_back({x, y});
            }
        }
        // Fewer places than pictures means that the floor cut the grid short, and the next round
        // tries a finer one.
        if (static_cast<int32_t>(places.size()) >= total)
            return places;
    }
    // Too many to keep clear of everything: the plain grid.
    fineness = 1;
    places.clear();
    // Places run row by row: with 6 columns, k = 8 lands in row 1, column 2, both counted from
    // zero.
    for (int32_t k = 0; k < total; ++k)
        places.push_back(
            {-plain.width / 2 + plain.cell / 2 + static_cast<float>(k % plain.columns) * plain.cell,
             plain.firstRow + static_cast<float>(k / plain.columns) * plain.rowStep});
    return places;
}

int32_t ArrayObjectsGenerator2::RevealCount() const {
    if (showType == ShowType::Plus)
        return plusSubShowNumber1 + plusSubShowNumber2;
    return static_cast<int32_t>(showingSprites.size());
}

void ArrayObjectsGenerator2::RevealSlot(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(randomArrayIndex.size()))
        return;
    const auto index = static_cast<size_t>(randomArrayIndex[static_cast<size_t>(slot)]);
    if (index >= showingSprites.size() || !showingSprites[index])
        return;
    ObjectSprite2* sprite = showingSprites[index].get();
    // Comparing the slot with a group size works because only Generate shuffles the order, and it
    // does not run as Plus. Here slot and picture position are the same.
    if (showType == ShowType::Plus && slot >= plusSubShowNumber1)
        sprite->ShowGraySprite(true, false);
    else
        sprite->ShowColorSprite(true, false);
}

engine::Routine ArrayObjectsGenerator2::Reveal() {
    const auto slots = static_cast<int32_t>(randomArrayIndex.size());
    const int32_t count = std::min(slots, RevealCount());
    // The pause falls between pictures and not after the last one, so the callback runs together
    // with the last reveal. A count of zero goes straight to it.
    for (curIndex = 0; curIndex < count; ++curIndex) {
        RevealSlot(curIndex);
        if (curIndex + 1 < count)
            co_await engine::WaitSeconds{interval};
    }
    ShowExceedIndector();
    Completed();
}

void ArrayObjectsGenerator2::Completed() {
    // The callback is taken out and the member cleared before the call, because the callback may
    // start another set and store a new one, which a later reset would wipe out.
    auto done = std::move(onGenerateCompleted);
    onGenerateCompleted.reset();
    done();
}

void ArrayObjectsGenerator2::PlusSubValue(int32_t value) {
    if (lessIndecator)
        lessIndecator->SetActive(false);
    if (moreIndecator)
        moreIndecator->SetActive(false);
    if (value == plusSubCurValue)
        return;
    StopCoroutine(m_valueAnimation);
    // The rest of an interrupted animation is applied at once. This must happen before
    // isValueIncrease is set below, since ChangeSprite still needs the old direction for these
    // pictures.
    for (size_t i = static_cast<size_t>(std::max(needChangeSpriteIndex, 0));
         i < needChangeSpriteList.size(); ++i)
        ChangeSprite(needChangeSpriteList[i], true);
    needChangeSpriteList.clear();
    needChangeSpriteIndex = 0;

    const int32_t P = plusSubNumber1, Q = plusSubNumber2, S = plusSubStartShowIndex;
    const bool plus = showType == ShowType::Plus;
    // F and G are the counts before and after the change. With S = 20, P = 23 and Q = 5, going
    // from value 0 to 5 when adding moves from 23 to 28 and changes positions 3 to 7; when
    // subtracting it moves from 28 to 23.
    const int32_t F = plus ? P + plusSubCurValue : P + Q - plusSubCurValue;
    const int32_t G = plus ? P + value : P + Q - value;
    auto onPage = [&](int32_t k) { return S < k && k <= S + countPerPage; };
    isValueIncrease = F < G;
    if (isValueIncrease) {
        for (int32_t k = F + 1; k <= G; ++k)
            if (onPage(k))
                needChangeSpriteList.push_back(k - S - 1);
    } else {
        // A falling count is walked from the top, so the last picture changes first.
        for (int32_t k = F; k >= G + 1; --k)
            if (onPage(k))
                needChangeSpriteList.push_back(k - S - 1);
    }
    // Stored only after F was worked out from the old value, and before ShowExceedIndector reads
    // the new one.
    plusSubCurValue = value;
    if (!needChangeSpriteList.empty()) {
        needChangeSpriteIndex = 0;
        m_valueAnimation = StartCoroutine(ValueAnimation());
    } else {
        ShowExceedIndector();
    }
}

void ArrayObjectsGenerator2::ChangeSprite(int32_t position, bool isImmediately) {
    if (position < 0 || position >= static_cast<int32_t>(showingSprites.size()))
        return;
    ObjectSprite2* sprite = showingSprites[static_cast<size_t>(position)].get();
    if (!sprite)
        return;
    // When subtracting, a falling count puts the symbol on a picture and a rising one takes it
    // off; the colour stays untouched.
    if (showType == ShowType::Sub) {
        sprite->ShowSubSymbol(!isValueIncrease, isImmediately);
        return;
    }
    sprite->ShowColorSprite(isValueIncrease, isImmediately);
    // Positions past both groups are the red points, whose indicator comes and goes together with
    // their colour.
    if (position >= plusSubShowNumber1 + plusSubShowNumber2)
        sprite->ShowIndecator(isValueIncrease);
}

engine::Routine ArrayObjectsGenerator2::ValueAnimation() {
    while (needChangeSpriteIndex < static_cast<int32_t>(needChangeSpriteList.size())) {
        ChangeSprite(needChangeSpriteList[static_cast<size_t>(needChangeSpriteIndex)], false);
        // The index moves on before the wait, so if the coroutine is stopped there, PlusSubValue
        // finishes the remaining pictures without repeating this one.
        ++needChangeSpriteIndex;
        if (needChangeSpriteIndex < static_cast<int32_t>(needChangeSpriteList.size()))
            co_await engine::WaitSeconds{interval};
    }
    needChangeSpriteList.clear();
    needChangeSpriteIndex = 0;
    ShowExceedIndector();
}

void ArrayObjectsGenerator2::ShowExceedIndector() {
    if (lessIndecator)
        lessIndecator->SetActive(false);
    if (moreIndecator)
        moreIndecator->SetActive(false);
    if (showType == ShowType::Normal)
        return;
    const int32_t S = plusSubStartShowIndex;
    // R is the number the display has reached. With S = 20 and 20 to a page, 21 to 40 need no
    // marker, 41 and up call for the "more" marker and 20 or less for the "less" one.
    const int32_t R = showType == ShowType::Plus
                          ? plusSubNumber1 + plusSubCurValue
                          : plusSubNumber1 + plusSubNumber2 - plusSubCurValue;
    if (S < R && R <= S + countPerPage)
        return;
    if (R > S + countPerPage) {
        // The marker appears only beside a full page. It keeps its own x and takes just the
        // height, half a row step below the last picture, converted from world to screen.
        if (static_cast<int32_t>(showingSprites.size()) == countPerPage && moreIndecator &&
            showingSprites.back()) {
            const engine::Camera* camera = engine::Camera::main();
            engine::Vec3 below = showingSprites.back()->transform().position();
            below.y += spriteStepY / 2;
            if (camera) {
                auto* rt = moreIndecator->rectTransform();
                const engine::Vec3 screen = camera->WorldToScreenPoint(below);
                const engine::Vec3 at = rt->position();
                rt->set_position({at.x, screen.y, at.z});
            }
            moreIndecatorText->set_text(std::to_string(R));
            moreIndecator->SetActive(true);
        }
        return;
    }
    // Zero on the first page is left unmarked, as no page comes before it.
    if (!(R == 0 && S == 0) && lessIndecator) {
        lessIndecatorText->set_text(std::to_string(R));
        lessIndecator->SetActive(true);
    }
}

void ArrayObjectsGenerator2::Release(ObjectSprite2* sprite) {
    // Running tweens end first; otherwise they could go on changing the picture after the pool has
    // handed it out again. Taking it out of showingSprites is left to the caller.
    engine::Tweens::Kill(sprite->gameObject());
    sprite->gameObject()->SetActive(false);
    spritePool.push_back(sprite);
}

void ArrayObjectsGenerator2::EnterBox(const std::string& objName, float interval) {
    if (!objectsCollectingBox)
        return;
    for (size_t i = 0; i < showingSprites.size(); ++i) {
        ObjectSprite2* sprite = showingSprites[i].get();
        // A part of the name is enough to match. The delay follows the position in the whole list,
        // so pictures passed over leave gaps: position 3 starts after 0.3 seconds at an interval
        // of 0.1, where interval is the parameter, not the member.
        if (sprite && sprite->gameObject()->name().find(objName) != std::string::npos)
            objectsCollectingBox->EnterBox(sprite->gameObject(), static_cast<float>(i) * interval);
    }
}

void ArrayObjectsGenerator2::PlusDivideSpriteEnterBox(bool isPlus, float interval) {
    // Adding sends both groups to the box and subtracting only the first. They stand at the front
    // of the list, so what is not wanted, such as the red points, can be taken off the back and
    // pooled.
    const auto n = static_cast<size_t>(
        std::max(isPlus ? plusSubShowNumber1 + plusSubShowNumber2 : plusSubShowNumber1, 0));
    while (showingSprites.size() > n) {
        if (ObjectSprite2* sprite = showingSprites.back().get())
            Release(sprite);
        showingSprites.pop_back();
    }
    if (!objectsCollectingBox)
        return;
    for (size_t i = 0; i < showingSprites.size(); ++i)
        if (ObjectSprite2* sprite = showingSprites[i].get())
            objectsCollectingBox->EnterBox(sprite->gameObject(), static_cast<float>(i) * interval);
}

void ArrayObjectsGenerator2::ClearShowingObject() {
    // A reveal or a value change still running would reach for pictures no longer shown.
    StopCoroutine(m_reveal);
    StopCoroutine(m_valueAnimation);
    needChangeSpriteList.clear();
    needChangeSpriteIndex = 0;
    // The callback is dropped without being run, so a set cleared in the middle of its reveal does
    // not report completion.
    onGenerateCompleted.reset();
    // Flights are cancelled before the pictures go back to the pool, from where the next set may
    // take them.
    if (objectsCollectingBox)
        objectsCollectingBox->CancelFlights();
    for (auto& sprite : showingSprites)
        if (sprite)
            Release(sprite.get());
    showingSprites.clear();
    randomArrayIndex.clear();
    if (lessIndecator)
        lessIndecator->SetActive(false);
    if (moreIndecator)
        moreIndecator->SetActive(false);
}

void ArrayObjectsGenerator2::EnterBoxCompleted(engine::GameObject* obj) {
    // The picture is found by identity; an object no longer in the list, for example after a
    // clear, is ignored. Its pointer is read before erase, which invalidates the iterator.
    auto it = std::find_if(showingSprites.begin(), showingSprites.end(),
                           [obj](const auto& s) { return s && s->gameObject() == obj; });
    if (it == showingSprites.end())
        return;
    ObjectSprite2* sprite = it->get();
    showingSprites.erase(it);
    Release(sprite);
}

// Turns a tap on a picture into its sound. Only the frame in which a single touch begins or the
// mouse button goes down counts, so holding does not repeat it.
void ArrayObjectsGenerator2::Update() {
    isDown = false;
    if (engine::Input::touchCount() == 1 &&
        engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        isDown = true;
        downPos = engine::Input::GetTouch(0).position;
    } else if (engine::Input::GetMouseButtonDown(0)) {
        isDown = true;
        const engine::Vec3 mouse = engine::Input::mousePosition();
        downPos = {mouse.x, mouse.y};
    }
    if (!isDown)
        return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    const engine::Vec3 world = camera->ScreenToWorldPoint({downPos.x, downPos.y, 0});
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    // The overlap test can return other colliders too, so the tag decides whether a picture was
    // hit.
    if (!hit || !hit->gameObject()->CompareTag("ArraySprite"))
        return;
    // The click is heard before the lookup, so a picture without a sound of its own still answers
    // the tap.
    if (auto* click = ButtonSoundController::instance())
        click->PlayButtonSound();
    // The object may carry a different first letter, while the sound is looked up by the "w" name.
    const std::string clipName =
        MyDataManager::instance().GetThingAudio(Twin('w', hit->gameObject()->name()));
    if (clipName.empty() || !audioSource)
        return;
    auto clip = MyResourcesSimpleManager::instance().LoadResources<engine::AudioClip>(
        "Audios", "Things/" + clipName);
    if (!clip)
        return;
    // Stopping first lets a new tap replace the sound still playing.
    audioSource->Stop();
    audioSource->set_clip(clip);
    audioSource->Play();
}

}  // namespace cardmath
