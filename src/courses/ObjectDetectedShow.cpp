/*
 * Shows detected cards as sprites on an arc below a ring, fills that ring while an answer is held
 * and reads new cards aloud. ShowDetectedCard does the main work: it sets the objects on show
 * aside, claims each needed one from them, from a pool or newly made, places them with Layout and
 * pools the rest. StartWaiting and StopWaitingResult run the ring and its callback.
 * DetectedSpriteData carries an object's last angle and its new flag from one layout to the next.
 */
#include "courses/ObjectDetectedShow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/MyResourcesSimpleManager.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/DigitalPronunciation.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/UiBuilder.h"
#include "recognition/DetectedSpriteData.h"

namespace cardmath {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using Type = TargetObject::TargetObjectType;

namespace {

constexpr float kMoveSeconds = 0.5f;
// Width over height, 0.75: a card 100 high is 75 wide.
constexpr float kCardAspect = 240.0f / 320.0f;  // the printed card faces

// These begin the object names by which TakeCard finds a card again, so each type needs a name of
// its own.
const char* TypeName(Type type) {
    switch (type) {
        case Type::Number:
            return "Number";
        case Type::Point:
            return "Point";
        case Type::Symbol:
            return "Symbol";
    }
    return "Unknown";
}

// Meant for objects made by NewObject, which adds the component; callers use the result without
// checking it.
DetectedSpriteData* Data(GameObject* go) {
    return go->GetComponent<DetectedSpriteData>();
}

}  // namespace

ObjectDetectedShow* ObjectDetectedShow::Create(GameObject* parent, Vec2 ringCenter,
                                               float ringSize) {
    GameObject* root = GameObject::CreateUI("DetectedShow", parent);
    root->rectTransform()->Stretch();
    GameObject* ring =
        engine::UiBuilder::Centred("RadiuProgressBar", root, ringCenter, {ringSize, ringSize});
    auto* back = ring->AddComponent<engine::Image>();
    back->set_color(engine::Color::FromBytes(255, 255, 255, 235));
    back->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/UI", "ring"));
    back->set_raycastTarget(false);
    GameObject* bar = GameObject::CreateUI("WaitingBar", ring);
    bar->rectTransform()->Stretch();
    auto* fill = bar->AddComponent<engine::Image>();
    fill->set_sprite(back->sprite());
    fill->set_color(engine::Color::FromBytes(255, 160, 40));
    fill->set_type(engine::ImageType::Filled);
    fill->set_fillMethod(engine::FillMethod::Radial360);
    fill->set_fillOrigin(2);
    fill->set_fillClockwise(true);
    fill->set_fillAmount(0);
    fill->set_raycastTarget(false);
    GameObject* label = GameObject::CreateUI("DetectedResult", ring);
    label->rectTransform()->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->set_fontSize(static_cast<int>(ringSize * 0.42f));
    text->set_alignment(engine::TextAnchor::MiddleCenter);
    text->set_color(engine::Color::FromBytes(40, 50, 90));

    // Awake uses none of the fields set below, but Start reads the ring, so they are filled in
    // before this method returns.
    auto* show = root->AddComponent<ObjectDetectedShow>();
    show->radiuProgressBar = ring;
    show->waitingBar = fill;
    show->detectedResult = text;
    // Cards scale with the ring: a ring of 200 gives cards 124 high and, by kCardAspect, 93 wide.
    show->cardHeight = ringSize * 0.62f;
    return show;
}

void ObjectDetectedShow::Awake() {
    auto& res = MyResourcesSimpleManager::instance();
    for (int d = 0; d < 10; ++d) {
        // A sprite that is already set is kept; loading just fills the empty slots.
        if (!numbers[d])
            numbers[d] = res.LoadResources<const engine::Sprite>("Images/Cards",
                                                                 "digit" + std::to_string(d));
    }
    for (int n = 1; n <= 9; ++n) {
        // Dot cards run from 1 to 9, so the face for n sits at index n - 1.
        if (!points[n - 1])
            points[n - 1] =
                res.LoadResources<const engine::Sprite>("Images/Cards", "dots" + std::to_string(n));
    }
    // The order matters: TakeCard reaches a face by card value less 1, TakeSymbol by the numeric
    // value of its CalculationSymbol.
    static const char* kSymbolFaces[] = {"plus", "minus", "times", "divide", "equals"};
    for (int s = 0; s < 5; ++s) {
        if (!symbols[s])
            symbols[s] = res.LoadResources<const engine::Sprite>("Images/Cards", kSymbolFaces[s]);
    }
    if (!reader) {
        if (!GetComponent<engine::AudioSource>())
            gameObject()->AddComponent<engine::AudioSource>();
        reader = gameObject()->AddComponent<AudioSimpleCountroller>();
    }
}

void ObjectDetectedShow::Start() {
    NoteRing();
    engine::Log::Info("进度条中心位置2:", radiuProgressBarCP.x, ",", radiuProgressBarCP.y);
    engine::Log::Info("radiuProgressBarSize:", radiuProgressBarSize);
    engine::Log::Info("startY:", startY);
}

// The ring's centre and size and the layer's bottom edge, in the layer's units. Read at
// every update as well, since turning the screen moves the ring.
void ObjectDetectedShow::NoteRing() {
    if (!radiuProgressBar)
        return;
    auto* rt = radiuProgressBar->rectTransform();
    const Vec2 at = rt->anchoredPosition();
    radiuProgressBarCP = {at.x, at.y, 0};
    // The ring's own scale counts: a width of 200 at scale 0.5 is 100 here.
    radiuProgressBarSize = rt->localScale().x * rt->size().x;
    startY = -gameObject()->rectTransform()->size().y * 0.5f;
}

// Gives the rectangle, relative to the ring's centre, that the ring and an arc of `cards` cards
// take up. It starts from the ring alone, so with no cards a ring of 200 gives -100, -100, 200,
// 200. The ring is measured afresh, which makes the result independent of an earlier NoteRing.
engine::Rect ObjectDetectedShow::ReachOf(int cards) const {
    float ring = 0;
    if (radiuProgressBar) {
        auto* rt = radiuProgressBar->rectTransform();
        ring = rt->localScale().x * rt->size().x;
    }
    float half = ring * 0.5f;
    float below = ring * 0.5f;
    if (cards > 0) {
        // As Layout lays them: equal steps either side of straight below the centre.
        const float r = ring * distanceFact;
        const float w = cardHeight * kCardAspect;
        const float step = 2.0f * std::asin((w * 0.5f) / ((w + r) * 0.5f));
        // Angle of the outermost card from straight down; three cards give one step. It stops at a
        // quarter turn, because beyond that the sine shrinks and the row would come out too
        // narrow.
        const float widest =
            std::min(step * static_cast<float>(cards - 1) * 0.5f, std::numbers::pi_v<float> * 0.5f);
        half = std::max(half, r * std::sin(widest) + w * 0.5f);
        // Reckons with a card straight below the centre, the lowest place on the arc, even when an
        // even number of cards leaves it free.
        below = std::max(below, r + cardHeight * 0.5f);
    }
    // Left, bottom, width and height; the top is the ring's upper edge, as the cards hang below.
    return {-half, -below, 2 * half, below + ring * 0.5f};
}

const std::string& ObjectDetectedShow::centerText() const {
    // Static, so that a reference can be returned even without a label.
    static const std::string kEmpty;
    return detectedResult ? detectedResult->text() : kEmpty;
}

std::vector<int32_t> ObjectDetectedShow::GetNumbers(int32_t value) {
    // The loop below would give no digit at all for 0.
    if (value == 0)
        return {0};
    std::vector<int32_t> digits;
    int64_t v = value;
    while (v != 0) {
        // Digits come out last first, 123 as 3, 2, 1, and are reversed afterwards. A negative
        // value gives negative digits, for which TakeCard has no face.
        digits.push_back(static_cast<int32_t>(v % 10));
        v /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::vector<Vec3> ObjectDetectedShow::GetCirclePath(float startAngle, float endAngle, float radius,
                                                    Vec3 center, float z) {
    std::vector<Vec3> points;
    points.reserve(10);
    for (int k = 0; k < 10; ++k) {
        const float a = startAngle + (endAngle - startAngle) * static_cast<float>(k) / 9.0f;
        points.push_back({center.x + radius * std::sin(a), center.y - radius * std::cos(a), z});
    }
    return points;
}

void ObjectDetectedShow::StopWaitingResult() {
    // The callback goes before the fill is killed, so a cancelled wait has nothing left to report.
    OnWaitingCompleted.reset();
    m_fill.Kill();
    if (waitingBar)
        waitingBar->set_fillAmount(0);
}

void ObjectDetectedShow::SetCenterText(const std::string& text) {
    if (radiuProgressBar)
        radiuProgressBar->SetActive(true);
    if (waitingBar)
        waitingBar->set_fillAmount(0);
    if (detectedResult)
        detectedResult->set_text(text);
}

void ObjectDetectedShow::StartWaiting(const std::string& centerText,
                                      engine::Callback<void()> onWaitingCompleted) {
    // Ends a wait that is still running, so its callback cannot fire for the new answer.
    StopWaitingResult();
    SetCenterText(centerText);
    OnWaitingCompleted = std::move(onWaitingCompleted);
    if (!waitingBar)
        return;
    engine::Callback<void()> done = engine::Bind(this, [this] {
        // The callback is moved out and both members are cleared before the call, because it may
        // start the next wait. Clearing them afterwards would wipe that new callback and fill.
        auto completed = std::move(OnWaitingCompleted);
        OnWaitingCompleted.reset();
        m_fill = {};
        completed();
    });
    m_fill = engine::Tweens::Fill(waitingBar.get(), 1.0f, waitingTime)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete(done);
}

GameObject* ObjectDetectedShow::NewObject(const std::string& name, float width, float height) {
    GameObject* go = engine::UiBuilder::Centred(name, gameObject(), {0, 0}, {width, height});
    go->AddComponent<DetectedSpriteData>();
    // Stays hidden until Layout has given it a place to start from.
    go->SetActive(false);
    return go;
}

// Finds the object for one card face: first among those on show until now, then in the pool, else
// a new one. Returns null for a value without a face, such as Number 12, which the caller has to
// split into digits first.
GameObject* ObjectDetectedShow::TakeCard(Type type, int32_t value,
                                         std::vector<Ref<GameObject>>& previous) {
    std::shared_ptr<const engine::Sprite> face;
    if (type == Type::Number && value >= 0 && value <= 9)
        face = numbers[value];
    else if (type == Type::Point && value >= 1 && value <= 9)
        face = points[value - 1];
    else if (type == Type::Symbol && value >= 1 && value <= 5)
        face = symbols[value - 1];
    else
        return nullptr;
    const std::string name = TypeName(type) + std::to_string(value);
    // A card still on the pad keeps its sprite and glides to its new place; only cards
    // that were not there rise from below.
    for (auto it = previous.begin(); it != previous.end(); ++it) {
        if (*it && (*it)->name() == name) {
            GameObject* go = it->get();
            // Taken off the list so that a second equal card gets an object of its own, and so
            // that ShowDetectedCard does not pool this one as a leftover. Its new flag is still
            // false from the last Layout, which makes it glide.
            previous.erase(it);
            Data(go)->isUsed = true;
            showingCardObjects.push_back(go);
            return go;
        }
    }
    GameObject* go = nullptr;
    for (auto it = spriteCardPool.begin(); it != spriteCardPool.end(); ++it) {
        // The name stands for the face as well, so a pooled card already carries the right sprite.
        if (*it && (*it)->name() == name) {
            go = it->get();
            spriteCardPool.erase(it);
            break;
        }
    }
    if (!go) {
        go = NewObject(name, cardHeight * kCardAspect, cardHeight);
        auto* image = go->AddComponent<engine::Image>();
        image->set_sprite(face);
        image->set_preserveAspect(true);
        image->set_raycastTarget(false);
    }
    go->rectTransform()->set_anchoredPosition({0, 0});
    go->SetActive(false);
    auto* data = Data(go);
    data->isUsed = true;
    // Tells Layout to raise the object from below; Layout clears the flag once it has placed it.
    data->isNewObject = true;
    data->isCard = true;
    data->cardValue = value;
    showingCardObjects.push_back(go);
    return go;
}

GameObject* ObjectDetectedShow::TakeNumber(int32_t number) {
    GameObject* go = nullptr;
    // Whichever pooled object comes first will do, as name and text are set anew below; empty
    // references are dropped on the way.
    while (!spriteNumberPool.empty() && !go) {
        go = spriteNumberPool.front().get();
        spriteNumberPool.erase(spriteNumberPool.begin());
    }
    if (!go) {
        go = NewObject("Number_", cardHeight * kCardAspect, cardHeight);
        auto* text = go->AddComponent<engine::Text>();
        text->set_fontSize(static_cast<int>(cardHeight * 0.6f));
        text->set_alignment(engine::TextAnchor::MiddleCenter);
        text->set_color(engine::Color::FromBytes(40, 50, 90));
    }
    go->set_name("Number_" + std::to_string(number));
    go->GetComponent<engine::Text>()->set_text(std::to_string(number));
    go->SetActive(false);
    auto* data = Data(go);
    data->isUsed = true;
    data->isNewObject = true;
    data->isCard = false;
    data->isNumber = true;
    data->noCardValue = number;
    showingNumberObjects.push_back(go);
    return go;
}

// Takes a symbol either for a course-placed pair or, with afterCard, for the place behind a card.
// Only the latter are handed a `previous` list, from which a symbol still on show is claimed by
// its noCardValue so that it glides instead of rising again.
GameObject* ObjectDetectedShow::TakeSymbol(CalculationSymbol symbol, bool afterCard,
                                           std::vector<Ref<GameObject>>* previous) {
    const int32_t value = static_cast<int32_t>(symbol);
    // Keeps the index into symbols within 0 to 4; Append ignores the null.
    if (value < 0 || value > 4)
        return nullptr;
    if (previous) {
        for (auto it = previous->begin(); it != previous->end(); ++it) {
            if (*it && Data(it->get())->noCardValue == value) {
                GameObject* go = it->get();
                previous->erase(it);
                Data(go)->isUsed = true;
                showingSymbolsAfterCards.push_back(go);
                return go;
            }
        }
    }
    GameObject* go = nullptr;
    while (!spriteSymbolPool.empty() && !go) {
        go = spriteSymbolPool.front().get();
        spriteSymbolPool.erase(spriteSymbolPool.begin());
    }
    const float side = cardHeight * 0.5f;
    if (!go) {
        go = NewObject("Symbol_", side, side);
        auto* image = go->AddComponent<engine::Image>();
        image->set_preserveAspect(true);
        image->set_raycastTarget(false);
    }
    go->set_name(std::string("Symbol_") + CalculationSymbolName(symbol));
    // Unlike a card, a pooled symbol may have shown another sign, so its sprite is set each time.
    go->GetComponent<engine::Image>()->set_sprite(symbols[value]);
    go->SetActive(false);
    auto* data = Data(go);
    data->isUsed = true;
    data->isNewObject = true;
    data->isCard = false;
    data->isNumber = false;
    data->noCardValue = value;
    (afterCard ? showingSymbolsAfterCards : showingSymbolObjects).push_back(go);
    return go;
}

void ObjectDetectedShow::Append(GameObject* object, float weight) {
    if (!object)
        return;
    // A weight is the gap to the object before, so the first object adds none; ShowDetectedCard
    // has already put in its 0. This keeps both lists equally long, as Layout needs.
    if (!showingObjects.empty())
        showingObjectsPos.push_back(weight);
    showingObjects.push_back(object);
}

// Just notes the pairs. Their objects are taken by the next ShowDetectedCard, which does so when
// showingNumberObjects is empty.
void ObjectDetectedShow::SetAdditionalObjects(const std::vector<int32_t>& numberList,
                                              const std::vector<CalculationSymbol>& symbolList) {
    m_additional.clear();
    showingNumberObjects.clear();
    showingSymbolObjects.clear();
    // The longer list is cut: 3 numbers and 2 symbols make two pairs.
    const size_t count = std::min(numberList.size(), symbolList.size());
    for (size_t i = 0; i < count; ++i)
        m_additional.push_back({numberList[i], symbolList[i]});
}

void ObjectDetectedShow::ClearAdditionalObjects() {
    for (auto& go : showingNumberObjects) {
        if (go) {
            go->SetActive(false);
            spriteNumberPool.push_back(go);
        }
    }
    for (auto& go : showingSymbolObjects) {
        if (go) {
            go->SetActive(false);
            spriteSymbolPool.push_back(go);
        }
    }
    showingNumberObjects.clear();
    showingSymbolObjects.clear();
    // If the pairs stayed, the next ShowDetectedCard would find no number objects and take them
    // all again.
    m_additional.clear();
}

void ObjectDetectedShow::ClearShowingCardObjects() {
    for (auto& go : showingCardObjects) {
        if (go) {
            // A move still running would go on shifting an object that the pool may already have
            // handed out again.
            engine::Tweens::Kill(go.get());
            go->SetActive(false);
            spriteCardPool.push_back(go);
        }
    }
    for (auto& go : showingSymbolsAfterCards) {
        if (go) {
            engine::Tweens::Kill(go.get());
            go->SetActive(false);
            spriteSymbolPool.push_back(go);
        }
    }
    showingCardObjects.clear();
    showingSymbolsAfterCards.clear();
    // With these forgotten, the next cards shown all count as new and are read aloud, even if they
    // are the same ones.
    lastShowValues.clear();
}

void ObjectDetectedShow::ShowDetectedCard(const std::vector<TargetValue>& needShowValues,
                                          const std::vector<CalculationSymbol>* symbolList,
                                          const std::string& text) {
    // A new set of cards ends the wait for the old one: the ring empties and its callback is
    // dropped.
    StopWaitingResult();
    if (detectedResult)
        detectedResult->set_text(text);
    NoteRing();
    // Set aside so that TakeCard and TakeSymbol can claim from them; whatever remains after Layout
    // is no longer needed.
    std::vector<Ref<GameObject>> previousCards = std::move(showingCardObjects);
    std::vector<Ref<GameObject>> previousSymbols = std::move(showingSymbolsAfterCards);
    // A moved-from vector has no guaranteed content, so it is cleared before it is filled again.
    showingCardObjects.clear();
    showingSymbolsAfterCards.clear();
    showingObjects.clear();
    showingObjectsPos.assign(1, 0.0f);

    // Course-placed objects first; taken once per SetAdditionalObjects, then they glide.
    if (!m_additional.empty() && showingNumberObjects.empty()) {
        for (const AdditionalPair& pair : m_additional) {
            TakeNumber(pair.number);
            TakeSymbol(pair.symbol, false, nullptr);
        }
    }
    // Placed objects alternate: number, symbol, number, symbol.
    for (size_t i = 0; i < showingNumberObjects.size(); ++i) {
        Append(showingNumberObjects[i].get(), 0.5f);
        if (i < showingSymbolObjects.size())
            Append(showingSymbolObjects[i].get(), 0.5f);
    }
    for (size_t i = 0; i < needShowValues.size(); ++i) {
        const TargetValue& item = needShowValues[i];
        const bool afterPlaced =
            !showingObjects.empty() && !Data(showingObjects.back().get())->isCard;
        // Weights are shares of Layout's step: 1 between two cards, 0.6 between the digits of one
        // number, 0.5 next to a symbol or a placed number.
        float weight = afterPlaced ? 0.5f : 1.0f;
        if (item.type == Type::Number) {
            // 42 is laid as the cards 4 and 2. A digit without a face is left out and does not use
            // up the wider first gap.
            for (int32_t digit : GetNumbers(item.value)) {
                if (GameObject* go = TakeCard(item.type, digit, previousCards)) {
                    Append(go, weight);
                    weight = 0.6f;
                }
            }
        } else {
            Append(TakeCard(item.type, item.value, previousCards), weight);
        }
        if (symbolList && i < symbolList->size() && (*symbolList)[i] != CalculationSymbol::None)
            Append(TakeSymbol((*symbolList)[i], true, &previousSymbols), 0.5f);
    }
    Layout();
    // Unclaimed objects are hidden and pooled for later; their moves are stopped first.
    for (auto& go : previousCards) {
        if (go) {
            engine::Tweens::Kill(go.get());
            go->SetActive(false);
            spriteCardPool.push_back(go);
        }
    }
    for (auto& go : previousSymbols) {
        if (go) {
            engine::Tweens::Kill(go.get());
            go->SetActive(false);
            spriteSymbolPool.push_back(go);
        }
    }
    ReadNewCards(needShowValues);
}

// Turns the gap weights into angles centred below the ring and sets each object moving to its
// place. It overwrites showingObjectsPos, so the weights have to be built anew before each call.
void ObjectDetectedShow::Layout() {
    if (showingObjects.empty())
        return;
    const float w = showingObjects.front()->rectTransform()->size().x;
    const float r = radiuProgressBarSize * distanceFact;
    // Neighbours one step apart lie 2rw / (w + r) from middle to middle, which is at least w as
    // long as r is not below w. With w 93 and r 186 the step is about 39 degrees and the distance
    // 124.
    const float step = 2.0f * std::asin((w * 0.5f) / ((w + r) * 0.5f));
    // A running sum in place: with step 0.6 the weights 0, 1, 0.5 become 0, 0.6, 0.9. Taking off
    // half of the last then gives -0.45, 0.15, 0.45, so the row is centred.
    for (size_t i = 1; i < showingObjectsPos.size(); ++i)
        showingObjectsPos[i] = step * showingObjectsPos[i] + showingObjectsPos[i - 1];
    const float half = showingObjectsPos.back() * 0.5f;
    for (float& angle : showingObjectsPos)
        angle -= half;
    const Vec3 c = radiuProgressBarCP;
    for (size_t i = 0; i < showingObjects.size(); ++i) {
        GameObject* go = showingObjects[i].get();
        auto* data = Data(go);
        const float theta = showingObjectsPos[i];
        auto* rt = go->rectTransform();
        // A move left over from the last layout would compete with the one started below.
        engine::Tweens::Kill(go);
        if (data->isNewObject) {
            const float x = c.x + r * std::sin(theta);
            // Starts below the layer's bottom edge, at its final x, so the object rises straight
            // up.
            rt->set_anchoredPosition({x, startY - w});
            go->SetActive(true);
            engine::Tweens::AnchorMove(go, {x, c.y - r * std::cos(theta)}, kMoveSeconds);
        } else {
            go->SetActive(true);
            // Follows the arc from the old angle, where a straight move would cut across towards
            // the ring.
            auto path = GetCirclePath(data->lastAngale, theta, r, c, 0);
            // The path is captured by value, as the animation outlives this call.
            engine::Tweens::Custom(go, kMoveSeconds, [rt, path] {
                return [rt, path](float p) {
                    const Vec3 at = engine::Tweens::PathPoint(path, engine::PathType::Linear, p);
                    rt->set_anchoredPosition({at.x, at.y});
                };
            }).SetEase(engine::Ease::Linear);
        }
        // Set after the path was built from the old angle; the next Layout starts its glide from
        // here.
        data->lastAngale = theta;
    }
    for (auto& go : showingObjects)
        Data(go.get())->isNewObject = false;
}

void ObjectDetectedShow::ReadNewCards(const std::vector<TargetValue>& items) {
    if (!isReadDetectedCard)
        return;
    // Stops a reading still under way, even when nothing new follows.
    if (reader)
        reader->Stop();
    // Each old card cancels one equal new card, so after a single 3 the cards 3 and 3 have one 3
    // read. The order of the cards does not matter.
    std::vector<TargetValue> remaining = lastShowValues;
    needReadDetectedCards.clear();
    for (const TargetValue& item : items) {
        auto same = std::find_if(remaining.begin(), remaining.end(), [&](const TargetValue& v) {
            return v.type == item.type && v.value == item.value;
        });
        if (same != remaining.end())
            remaining.erase(same);
        else
            needReadDetectedCards.push_back(item);
    }
    // Stored before the early return, so a card that was taken away is read again when it comes
    // back.
    lastShowValues = items;
    if (needReadDetectedCards.empty() || !reader)
        return;
    static const char* kOperations[] = {"Operation/plus", "Operation/substract",
                                        "Operation/multiply", "Operation/divided"};
    std::vector<std::string> clips;
    std::vector<float> pauses;
    for (const TargetValue& item : needReadDetectedCards) {
        if (item.type == Type::Symbol) {
            // The equals card, value 5, has no clip and is passed over in silence.
            if (item.value >= 1 && item.value <= 4) {
                clips.push_back(kOperations[item.value - 1]);
                pauses.push_back(0.2f);
            }
            continue;
        }
        auto parts = DigitalPronunciation::GetPronunciation(item.value, false);
        // A "0" in the middle of three pieces is not spoken; the outer two are read one after the
        // other.
        if (parts.size() == 3 && parts[1] == "0") {
            engine::Log::Info("跳过0");
            parts.erase(parts.begin() + 1);
        }
        for (const std::string& part : parts) {
            clips.push_back("Numbers1/" + part);
            // clips and pauses grow together, one pause for each clip. The pieces of a number
            // follow without a gap, and its last one then gets 0.2 to set it off from the next
            // card.
            pauses.push_back(0.0f);
        }
        if (!parts.empty())
            pauses.back() = 0.2f;
    }
    if (!clips.empty())
        reader->Play(std::move(clips), std::move(pauses), false, nullptr);
}

}  // namespace cardmath
