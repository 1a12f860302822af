/*
 * Builds a grid of dot slots and fills it in one of two ways: by popping up numbered dots in
 * sequence, or by lighting rows of a multiplication and marking one target dot. Both ways store
 * the completion first and finish through Complete, driven by the last dot's tween or by the row
 * coroutine. Slots are reused between questions, so each mode resets the colour, label, scale or
 * border that the other may have left. The current row and the shown sizes are members, because
 * the coroutine and the lighting step share them.
 */
#include "courses/visuals/PointsController.h"

#include "content/MyResourcesSimpleManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"

#include <algorithm>
#include <string>

namespace cardmath {

namespace {

constexpr float kDotSize = 128;
// Count mode enlarges the dots to 128 × 1.76, about 225 units, which still leaves a gap within the
// 250 pitch. Multiplication mode keeps them at scale 1.
constexpr float kPoppedScale = 1.76f;

}  // namespace

// Rows and slots are found again by child index, so the creation order here is the numbering used
// everywhere else. Nothing else may be added as a child of the root or of a row.
PointsController* PointsController::Create(engine::GameObject* parent, int rows) {
    engine::GameObject* root = engine::GameObject::CreateUI("PointsController", parent);
    root->rectTransform()->set_size({kSlotsPerRow * kSlotPitch, rows * kRowHeight});
    auto dot = MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>("Images/UI",
                                                                                        "dot");
    auto border = MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/UI", "panel");
    for (int r = 0; r < rows; ++r) {
        engine::GameObject* row = engine::GameObject::CreateUI("Row" + std::to_string(r), root);
        auto* rt = row->rectTransform();
        // Anchored at the left, so a border that shrinks keeps its title slot in place.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->set_pivot({0, 0.5f});
        // The pivot is at half height, so this places the row's centre: -125 for row 0, -375 for
        // row 1.
        rt->set_anchoredPosition({0, -kRowHeight * (r + 0.5f)});
        rt->set_size({kSlotsPerRow * kSlotPitch, kRowHeight});
        auto* frame = row->AddComponent<engine::Image>();
        frame->set_sprite(border);
        frame->set_color(engine::Color::FromBytes(255, 236, 179));
        frame->set_raycastTarget(false);
        for (int s = 0; s < kSlotsPerRow; ++s) {
            engine::GameObject* slot =
                engine::GameObject::CreateUI("Slot" + std::to_string(s), row);
            auto* srt = slot->rectTransform();
            srt->SetAnchors({0, 0.5f}, {0, 0.5f});
            // Slots are placed from the row's left edge, with centres at 125, 375 and so on, and
            // do not move when the border gets narrower.
            srt->set_anchoredPosition({kSlotPitch * (s + 0.5f), 0});
            srt->set_size({kDotSize, kDotSize});
            auto* image = slot->AddComponent<engine::Image>();
            image->set_sprite(dot);
            image->set_raycastTarget(false);
            auto* text = engine::GameObject::CreateUI("Text", slot)->AddComponent<engine::Text>();
            text->rectTransform()->set_size({kDotSize, kDotSize});
            text->set_alignment(engine::TextAnchor::MiddleCenter);
            text->set_fontSize(56);
            text->set_color(engine::Color::white());
        }
    }
    auto* controller = root->AddComponent<PointsController>();
    controller->roundBorderWidth = kSlotsPerRow * kSlotPitch;
    controller->ApplyLayout(true);
    // Hiding a row switches off its slots but not its border picture, so the borders are turned
    // off separately below.
    controller->HideAllRow();
    for (int r = 0; r < rows; ++r)
        controller->ShowBorder(r, false);
    return controller;
}

void PointsController::ApplyLayout(bool isShuPing) {
    // Ten rows of ten fill the play area under the counters; lying, the grid is as tall as
    // the 618 units under them and so fits beside the desk too.
    auto* rt = gameObject()->rectTransform();
    rt->set_anchoredPosition(isShuPing ? engine::Vec2{0, 30} : engine::Vec2{0, -66});
    // Ten rows make the grid 2500 units square, which comes to 675 at 0.27 and 600 at 0.24.
    const float scale = isShuPing ? 0.27f : 0.24f;
    rt->set_localScale({scale, scale, 1});
}

// Takes the full border width from the first row. LightRow narrows that same border, so this has
// to run before row 0 is lit.
void PointsController::Start() {
    if (rowCount() > 0)
        if (auto* rt = gameObject()->GetChild(0)->rectTransform())
            roundBorderWidth = rt->size().x;
}

int PointsController::rowCount() const {
    return gameObject()->childCount();
}

// Both indexes are zero-based, and null is returned for either one out of range; TargetSlot relies
// on that for targets outside the grid.
engine::GameObject* PointsController::Slot(int row, int slot) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    engine::GameObject* r = gameObject()->GetChild(row);
    return slot >= 0 && slot < r->childCount() ? r->GetChild(slot) : nullptr;
}

// The target row counts from 1 and the child rows from 0, so target 3 × 4 is row 2, slot 4. A
// column of 0 would name the title slot and gives null instead.
engine::GameObject* PointsController::TargetSlot() const {
    // Slot 0 is the title, so the target's column is its slot number.
    return multiplicationTargetCol < 1 ? nullptr
                                       : Slot(multiplicationTargetRow - 1, multiplicationTargetCol);
}

// The slot must not be null. The text is looked up among inactive children too, so a hidden slot
// can be prepared before it is shown.
void PointsController::SetSlot(engine::GameObject* slot, engine::Color color,
                               const std::string& label, bool shown) {
    if (auto* image = slot->GetComponent<engine::Image>())
        image->set_color(color);
    if (auto* text = slot->GetComponentInChildren<engine::Text>(true))
        text->set_text(label);
    slot->SetActive(shown);
}

// Switches the picture component and not the row object, so the dots in the row stay visible. The
// row index is not checked here and must be valid.
void PointsController::ShowBorder(int row, bool shown) {
    if (auto* image = gameObject()->GetChild(row)->GetComponent<engine::Image>())
        image->set_enabled(shown);
}

void PointsController::HideAllRow() {
    for (int r = 0; r < rowCount(); ++r)
        HideRow(r);
}

// The row object itself stays active; a slot shown later appears without further steps.
void PointsController::HideRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    engine::GameObject* r = gameObject()->GetChild(row);
    for (int s = 0; s < r->childCount(); ++s)
        r->GetChild(s)->SetActive(false);
}

// The callback is moved out and the member cleared before the call, so a callback that starts the
// next Generate can store its own completion without having it wiped afterwards.
void PointsController::Complete() {
    auto done = std::move(onGenerateComleted);
    onGenerateComleted.reset();
    done();
}

void PointsController::Generate(int32_t count, float duration,
                                engine::Callback<void()> onComleted) {
    // Stored before the checks, because the early exit below also reports through Complete.
    onGenerateComleted = std::move(onComleted);
    if (rowCount() == 0 || count <= 0) {
        // Nothing to pop up: the question must not wait for a dot that never comes.
        engine::Log::Warning("PointsController: nothing to show for ", count, " dots in ",
                             rowCount(), " rows");
        Complete();
        return;
    }
    int slots = 0;
    for (int r = 0; r < rowCount(); ++r)
        slots += gameObject()->GetChild(r)->childCount();
    if (count > slots) {
        engine::Log::Warning("PointsController: ", count, " dots do not fit in ", slots,
                             " slots; showing ", slots);
        // Without this cut the running number would never reach count, and no tween would carry
        // the completion. With 120 dots on a full grid, 100 are shown and the hundredth completes.
        count = slots;
    }
    // Count mode has no borders, also on rows a multiplication lit before.
    for (int r = 0; r < rowCount(); ++r)
        ShowBorder(r, false);
    int n = 0;
    for (int r = 0; r < rowCount() && n < count; ++r) {
        engine::GameObject* row = gameObject()->GetChild(r);
        row->SetActive(true);
        // Removes what an earlier question left in this row, such as dots beyond the new count.
        // Rows the count does not reach are not touched here.
        HideRow(r);
        for (int s = 0; s < row->childCount() && n < count; ++s) {
            engine::GameObject* slot = row->GetChild(s);
            // Slot 0 is an ordinary dot in this mode, so a row holds ten: dot 10 ends row 0 and
            // dot 11 starts row 1.
            SetSlot(slot, normalColor, std::to_string(n + 1), true);
            slot->transform().set_localScale({0, 0, 1});
            // Starts are spread over one duration and each pop lasts another. For 10 dots and 1 s,
            // the first starts at 0 and the last at 0.9 s, ending at 1.9 s.
            auto tween = engine::Tweens::Scale(slot, {kPoppedScale, kPoppedScale, 1}, duration)
                             .SetEase(engine::Ease::OutElastic)
                             .SetDelay(duration / static_cast<float>(count) * n);
            ++n;
            // All pops are equally long and the last dot starts latest, so its end is the end of
            // the whole sequence.
            if (n == count)
                tween.OnComplete(engine::Bind(this, [this] { Complete(); }));
        }
    }
}

void PointsController::Generate_2(int32_t rows, int32_t cols, int32_t targetRow, int32_t targetCol,
                                  bool isAnim, float duration,
                                  engine::Callback<void()> onComleted) {
    onGenerateComleted = std::move(onComleted);
    multiplicationTargetRow = targetRow;
    multiplicationTargetCol = targetCol;
    // An earlier row animation would otherwise go on, advancing curRow and completing in the
    // middle of the new question.
    StopCoroutine(m_rowAnimation);
    for (int r = 0; r < rowCount(); ++r) {
        engine::GameObject* row = gameObject()->GetChild(r);
        ShowBorder(r, false);
        row->SetActive(true);
        for (int s = 0; s < row->childCount(); ++s) {
            engine::GameObject* slot = row->GetChild(s);
            // A count-mode pop still running would keep pulling the slot towards the larger scale
            // after the reset to 1.
            engine::Tweens::Kill(slot);
            slot->transform().set_localScale({1, 1, 1});
            // The dots show in grey without a number, while the title slot stays hidden until its
            // row is lit.
            SetSlot(slot, grayColor, "", s > 0);
        }
    }
    // A target of 0 × 0 means that no dot is to be marked, so it is not logged.
    if ((targetRow != 0 || targetCol != 0) && !TargetSlot())
        engine::Log::Warning("PointsController: target ", targetRow, " x ", targetCol,
                             " is outside the grid");
    if (rows > rowCount() || cols > kSlotsPerRow - 1) {
        engine::Log::Warning("PointsController: ", rows, " rows of ", cols,
                             " dots are cut to the grid");
        rows = std::min(rows, rowCount());
        cols = std::min(cols, kSlotsPerRow - 1);
    }
    showRows = rows;
    showCols = cols;
    curRow = 0;
    // The total time is shared among the rows after the cut: 3 s for 6 rows gives 0.5 s each. The
    // test avoids dividing by zero.
    durationStep = rows > 0 ? duration / static_cast<float>(rows) : 0;
    if (rows > 0 && cols > 0 && isAnim) {
        m_rowAnimation = StartCoroutine(RowAnimation());
        return;
    }
    SetTargetPoint();
    Complete();
}

// Lights the row at curRow, which the caller sets beforehand.
void PointsController::LightRow() {
    if (curRow < 0 || curRow >= rowCount())
        return;
    engine::GameObject* row = gameObject()->GetChild(curRow);
    ShowBorder(curRow, true);
    // The border grows by a ninth of the remaining width per column, so it encloses the title and
    // the lit dots. With the default widths, 4 columns give 250 + 2250 / 9 × 4 = 1250, and 9 give
    // the full 2500.
    row->rectTransform()->set_size(
        {firstBorderWidth + (roundBorderWidth - firstBorderWidth) / 9 * showCols, kRowHeight});
    if (row->childCount() > 0)
        SetSlot(row->GetChild(0), titleColor, std::to_string(showCols), true);
    for (int s = 1; s <= showCols && s < row->childCount(); ++s)
        if (auto* image = row->GetChild(s)->GetComponent<engine::Image>())
            image->set_color(normalColor);
    // Lighting has just painted the dots in the normal colour, the target possibly among them, so
    // the mark is applied again.
    SetTargetPoint();
}

// curRow starts at 0, set by Generate_2. The wait follows the last row as well, so completion
// comes about one full duration after the start and the last row can be seen first.
engine::Routine PointsController::RowAnimation() {
    while (curRow < showRows) {
        LightRow();
        co_await engine::WaitSeconds{durationStep};
        ++curRow;
    }
    SetTargetPoint();
    Complete();
}

// Does nothing when there is no target in the grid. Otherwise the dot shows the product, so target
// 3 × 4 reads 12, whether or not its row has been lit yet.
void PointsController::SetTargetPoint() {
    engine::GameObject* slot = TargetSlot();
    if (!slot)
        return;
    SetSlot(slot, lastColor, std::to_string(multiplicationTargetRow * multiplicationTargetCol),
            true);
}

}  // namespace cardmath
