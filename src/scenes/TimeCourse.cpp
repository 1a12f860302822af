#include "scenes/TimeCourse.h"

#include <algorithm>

#include "courses/CourseTimeController.h"
#include "courses/GameController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/visuals/ClockController.h"
#include "courses/visuals/ClockValueShow.h"
#include "courses/visuals/ScoreController.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "scenes/PlayScene.h"

namespace cardmath {

namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kClockSize = 420;
constexpr float kMargin = 16;           // between the parts and from the room's edges
constexpr float kLargestClock = 1.0f;   // the clock's scale when there is room
constexpr float kLargestDigits = 0.9f;  // the boxes' scale when there is room
constexpr float kSmallestDigits = 0.6f;
constexpr int kCardsLaid = 4;

// The box a part takes around the point it is placed at, at a scale.
Rect Scaled(const Rect& extent, float scale) {
    return {extent.x * scale, extent.y * scale, extent.width * scale, extent.height * scale};
}

// The point to place a part at so that its box, at this scale, is centred on `centre`
// horizontally and has its top at `top`.
Vec2 PlaceUnder(const Rect& extent, float scale, float centre, float top) {
    const Rect box = Scaled(extent, scale);
    return {centre - box.x - box.width * 0.5f, top - box.y - box.height};
}

// The clock, its digit boxes and the ring with the arc of the four cards laid, in the free
// room of the play area: in one column (clock, boxes, ring) when the room is tall enough,
// else the clock on the left beside a column of the boxes over the ring, whichever leaves
// the larger clock. The clock is never wider than the room leaves it, the boxes never
// smaller than can be read.
CourseTimeController::Layout FitTime(const Rect& room, const Rect& clock, const Rect& digits,
                                     const Rect& reach) {
    CourseTimeController::Layout layout;
    const float width = room.width - 2 * kMargin;
    const float height = room.height - 2 * kMargin;
    const Vec2 middle = room.center();

    // One column.
    const float columnDigits = std::min(kLargestDigits, width / digits.width);
    const float columnClock =
        std::min({kLargestClock * clock.width, width,
                  height - 2 * kMargin - digits.height * columnDigits - reach.height}) /
        clock.width;
    // Side by side: the right column as wide as the ring's reach and readable boxes need.
    const float column = std::max(reach.width, digits.width * kSmallestDigits);
    const float sideClock =
        std::min({kLargestClock * clock.width, height, width - kMargin - column}) / clock.width;
    const float columnWidth = width - kMargin - sideClock * clock.width;
    const float sideDigits = std::min({kLargestDigits, columnWidth / digits.width,
                                       (height - kMargin - reach.height) / digits.height});

    if (columnClock >= sideClock && columnDigits >= kSmallestDigits) {
        const float total = clock.height * columnClock + kMargin + digits.height * columnDigits +
                            kMargin + reach.height;
        float top = middle.y + total * 0.5f;
        layout.clockScale = columnClock;
        layout.clockAt = PlaceUnder(clock, columnClock, middle.x, top);
        top -= clock.height * columnClock + kMargin;
        layout.digitsScale = columnDigits;
        layout.digitsAt = PlaceUnder(digits, columnDigits, middle.x, top);
        top -= digits.height * columnDigits + kMargin;
        layout.ringAt = PlaceUnder(reach, 1, middle.x, top);
        return layout;
    }
    const float left = room.x + kMargin;
    layout.clockScale = sideClock;
    layout.clockAt = PlaceUnder(clock, sideClock, left + clock.width * sideClock * 0.5f,
                                middle.y + clock.height * sideClock * 0.5f);
    const float columnCentre = left + clock.width * sideClock + kMargin + columnWidth * 0.5f;
    const float total = digits.height * sideDigits + kMargin + reach.height;
    float top = middle.y + total * 0.5f;
    layout.digitsScale = sideDigits;
    layout.digitsAt = PlaceUnder(digits, sideDigits, columnCentre, top);
    top -= digits.height * sideDigits + kMargin;
    layout.ringAt = PlaceUnder(reach, 1, columnCentre, top);
    return layout;
}

// The box a UI part takes around its anchored position, unscaled: its own rectangle and,
// when given, a child's (the right-answer mark beside the boxes).
Rect ExtentOf(engine::GameObject* part, engine::GameObject* child = nullptr) {
    const Vec2 size = part->rectTransform()->sizeDelta();
    Rect box{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    if (child) {
        const Vec2 at = child->rectTransform()->anchoredPosition();
        const Vec2 childSize = child->rectTransform()->sizeDelta();
        const float right = std::max(box.x + box.width, at.x + childSize.x * 0.5f);
        const float leftmost = std::min(box.x, at.x - childSize.x * 0.5f);
        box.x = leftmost;
        box.width = right - leftmost;
    }
    return box;
}

CourseController* TimeFactory(engine::GameObject* courses, const PlaySceneObjects& o) {
    // Only the current course's clock is built.
    if (GameController::instance().curCourseType != CourseType::Time)
        return nullptr;
    auto* c = courses->AddComponent<CourseTimeController>();
    PlayScene::WireCourse(c, o);
    c->resultCartoon = o.cartoon;
    engine::GameObject* canvas = engine::GameObject::CreateUI("ClockCanvas", o.playArea.get());
    canvas->rectTransform()->Stretch();
    // Under the prompts and notices of the play area.
    if (o.clearTablePrompt)
        canvas->SetSiblingIndex(o.clearTablePrompt->GetSiblingIndex());
    c->clockCanvas = canvas;
    c->clock = ClockController::Create(canvas, kClockSize);
    c->clockValueShow = ClockValueShow::Create(canvas);
    if (o.playArea && o.detectedShow) {
        const Rect room = o.layout.FreeRoom(o.playArea->rectTransform()->rect().size());
        c->layout = FitTime(
            room, ExtentOf(c->clock->gameObject()),
            ExtentOf(c->clockValueShow->gameObject(), c->clockValueShow->trueAnswerIcon.get()),
            o.detectedShow->ReachOf(kCardsLaid));
    }
    c->ApplyLayout();
    canvas->SetActive(false);
    if (o.score)
        o.score->ShowAllMark();
    return c;
}

}  // namespace

void RegisterTimeCourse() {
    PlayScene::RegisterCourse(CourseType::Time, TimeFactory);
}

}  // namespace cardmath
