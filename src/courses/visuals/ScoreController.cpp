/*
 * Shows the right and wrong counts and fits their counters into the top bar. Create builds both
 * counters and gives them the fixed placement of ApplyLayout; FitBetween may then shrink and move
 * them to suit a bar with or without a picture. Count changes arrive through the listeners added
 * in Awake and end in SetCount, which writes the number and grows the counter. Each counter's own
 * scale carries that growth, while the scale of the shared root carries the layout, so the two
 * don't disturb each other.
 */
#include "courses/visuals/ScoreController.h"

#include "content/MyResourcesSimpleManager.h"
#include "courses/GameController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "shell/GameInfoSet.h"

#include <algorithm>
#include <string>

namespace cardmath {

namespace {

// A counter grows with each answer up to eight, to its largest.
constexpr int32_t kLargestAt = 8;
// One step of 0.1 per answer: 1.1 at the first, 1.8 at the eighth. FitBetween reserves room for
// that last size from the start, so a growing counter doesn't run into its neighbour.
constexpr float GrowthAt(int32_t count) {
    return 1 + 0.1f * static_cast<float>(count);
}
constexpr float kLargest = GrowthAt(kLargestAt);

// Both out pointers are written without a test, so the caller has to pass real ones.
engine::GameObject* Counter(const char* name, engine::GameObject* parent, const char* mark,
                            engine::Color ink, engine::GameObject** markOut,
                            engine::Text** textOut) {
    engine::GameObject* counter = engine::GameObject::CreateUI(name, parent);
    counter->rectTransform()->set_size({120, 56});
    engine::GameObject* icon = engine::GameObject::CreateUI("mark", counter);
    auto* irt = icon->rectTransform();
    irt->set_size({48, 48});
    irt->set_anchoredPosition({-30, 0});
    auto* image = icon->AddComponent<engine::Image>();
    image->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/UI", mark));
    image->set_raycastTarget(false);
    auto* text = engine::GameObject::CreateUI("text", counter)->AddComponent<engine::Text>();
    text->rectTransform()->set_size({60, 56});
    text->rectTransform()->set_anchoredPosition({28, 0});
    text->set_alignment(engine::TextAnchor::MiddleLeft);
    text->set_fontSize(40);
    text->set_color(ink);
    text->set_text("0");
    *markOut = icon;
    *textOut = text;
    return counter;
}

}  // namespace

ScoreController* ScoreController::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("ScoreController", parent);
    engine::GameObject* mark = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* wrong = Counter("wrongObject", root, "mark-wrong",
                                        engine::Color::FromBytes(198, 40, 40), &mark, &text);
    // The same two variables receive the next counter's parts, so these are kept before the second
    // call overwrites them.
    engine::GameObject* wrongMark = mark;
    engine::Text* wrongText = text;
    engine::GameObject* right = Counter("rightObject", root, "mark-right",
                                        engine::Color::FromBytes(46, 125, 50), &mark, &text);
    auto* score = root->AddComponent<ScoreController>();
    score->wrongObject = wrong;
    score->wrongMark = wrongMark;
    score->wrongText = wrongText;
    score->rightObject = right;
    score->rightMark = mark;
    score->rightText = text;
    score->ApplyLayout(GameInfoSet::isShuPing);
    return score;
}

void ScoreController::Awake() {
    GameController::instance().rightScoreChanged.AddListener(
        this, [this](int32_t c) { SetRightCount(c); });
    GameController::instance().errorScoreChanged.AddListener(
        this, [this](int32_t c) { SetErrorCount(c); });
}

// Sets the root's scale and both positions outright, which also undoes an earlier FitBetween.
void ScoreController::ApplyLayout(bool isShuPing) {
    const float scale = isShuPing ? 1.25f : 1.3875f;
    gameObject()->transform().set_localScale({scale, scale, 1});
    // The marks stand as far below the top edge in both orientations: 339 scaled by 1.3875
    // would put them above a 768-unit-high landscape canvas.
    const float y = isShuPing ? 339.0f : 213.0f;
    if (wrongObject)
        wrongObject->rectTransform()->set_anchoredPosition(isShuPing ? engine::Vec2{75, y}
                                                                     : engine::Vec2{152.5f, y});
    if (rightObject)
        rightObject->rectTransform()->set_anchoredPosition(isShuPing ? engine::Vec2{-75, y}
                                                                     : engine::Vec2{-185.1f, y});
}

// Starts from the root's present scale and never goes above it. After an earlier fit has shrunk
// the counters, ApplyLayout has to run first if they are to grow back for a longer bar.
float ScoreController::FitBetween(float left, float right, float pictureWidth, bool pictureLast) {
    if (!wrongObject || !rightObject || !rightMark || !rightText)
        return 0;
    // A counter's reach either side of its centre at scale 1: its mark on the left, the
    // widest two-digit number on the right.
    const auto* mark = rightMark->rectTransform();
    const auto* number = rightText->rectTransform();
    // With the mark centred at -30 and 48 wide, its left edge is at -54, so the reach is 54 * 1.8
    // = 97.2.
    const float toLeft = -(mark->anchoredPosition().x - mark->sizeDelta().x * 0.5f) * kLargest;
    const float toRight =
        (number->anchoredPosition().x - number->sizeDelta().x * 0.5f + rightText->Measure("88").x) *
        kLargest;
    // Apart from the bar's ends and the picture; the counters further apart from each other.
    constexpr float kGap = 12, kApart = 40;
    const bool picture = pictureWidth > 0;
    // Everything that doesn't scale. For a picture 100 wide it is 148 between the counters (four
    // gaps of 12) and 176 after both (three gaps and the 40 between the counters); without a
    // picture it is 64.
    const float fixed =
        2 * kGap + (picture ? pictureWidth + (pictureLast ? kApart + kGap : 2 * kGap) : kApart);
    const float base = gameObject()->transform().localScale().x;
    // The two counters share what is left. If "88" measures 46, each takes 97.2 + 79.2 = 176.4, so
    // a 480 bar without a picture gives (480 - 64) / 352.8, about 1.18, and that replaces a base
    // of 1.25.
    const float scale = std::min(base, (right - left - fixed) / (2 * (toLeft + toRight)));
    // No room at all: the placement stays as it was.
    if (scale <= 0)
        return 0;
    // Positions under the root are multiplied by its scale, so a smaller scale needs a larger y
    // for the same height: 339 at 1.25 becomes 423.75 at 1.
    gameObject()->transform().set_localScale({scale, scale, 1});
    // The marks stay as far below the top edge.
    const float y = rightObject->rectTransform()->anchoredPosition().y * base / scale;
    // A cursor that runs from left to right in canvas units. It is divided by the scale only when
    // a counter's position is written, because that position is in the root's scaled units.
    float x = left + kGap;
    float gap = 0;
    auto place = [&](engine::GameObject* counter) {
        x += toLeft * scale;
        counter->rectTransform()->set_anchoredPosition({x / scale, y});
        x += toRight * scale;
    };
    // Notes the centre of the picture's gap, then moves the cursor past the picture and the space
    // on both its sides.
    auto leave = [&] {
        gap = x + kGap + pictureWidth * 0.5f;
        x += 2 * kGap + pictureWidth;
    };
    place(rightObject.get());
    if (picture && !pictureLast)
        leave();
    else
        x += kApart;
    place(wrongObject.get());
    if (picture && pictureLast)
        leave();
    return gap;
}

void ScoreController::ShowSingleMark(bool isRight) {
    gameObject()->SetActive(true);
    for (auto* o : {rightObject.get(), rightMark.get()})
        if (o)
            o->SetActive(isRight);
    for (auto* o : {wrongObject.get(), wrongMark.get()})
        if (o)
            o->SetActive(!isRight);
}

void ScoreController::ShowAllMark() {
    gameObject()->SetActive(true);
    for (auto* o : {rightObject.get(), rightMark.get(), wrongObject.get(), wrongMark.get()})
        if (o)
            o->SetActive(true);
}

// Hides the parts one by one, so switching the root on again shows no counter until ShowSingleMark
// or ShowAllMark picks them.
void ScoreController::OnDisable() {
    for (auto* o : {rightObject.get(), rightMark.get(), wrongObject.get(), wrongMark.get()})
        if (o)
            o->SetActive(false);
}

// Outside one to eight only the number changes: a count of 3 grows the counter to 1.3, and a ninth
// answer leaves it at 1.8.
void ScoreController::SetCount(engine::GameObject* counter, engine::Text* text, int32_t c) {
    if (text)
        text->set_text(std::to_string(c));
    if (counter && c >= 1 && c <= kLargestAt) {
        const float to = GrowthAt(c);
        engine::Tweens::Scale(counter, {to, to, 1}, 1).SetEase(engine::Ease::OutElastic);
    }
}

void ScoreController::SetRightCount(int32_t c) {
    SetCount(rightObject.get(), rightText.get(), c);
}

void ScoreController::SetErrorCount(int32_t c) {
    SetCount(wrongObject.get(), wrongText.get(), c);
}

}  // namespace cardmath
