#pragma once

#include "engine/Callback.h"
#include "engine/Color.h"
#include "engine/Component.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace cardmath {

// The grid of numbered dots: rows top to bottom, each a border picture with a title slot and
// nine dot slots. Count mode pops dots 1 … count up row by row (number recognition, numbers
// above 20); multiplication mode lights `rows` rows of `cols` dots, each titled with its dot
// count, and marks the target dot with the product.
//
// The course calls Generate / Generate_2 when a question or an answer is shown and HideAllRow
// when a new question starts. The completion runs once, on the frame loop: in count mode when
// the last dot has popped up, in multiplication mode after the last row (or at once when
// nothing is lit or nothing can be shown). It is an owner-bound callback, so it does nothing
// once its owner is gone.
class PointsController : public engine::Component {
public:
    static constexpr int kSlotsPerRow = 10;  // the title slot and nine dots
    static constexpr float kSlotPitch = 250;
    static constexpr float kRowHeight = 250;

    // Builds the grid under a canvas object ("PointsController" with "Row0".. each holding
    // "Slot0".."Slot9" with a "Text"), placed for the orientation, every row hidden.
    static PointsController* Create(engine::GameObject* parent, int rows = 10);
    // The fixed place and scale of the grid for the orientation.
    void ApplyLayout(bool isShuPing);

    // Count mode: dots 1 … count, dot n popping after duration / count × (n − 1) seconds over
    // `duration` seconds. A count of 0 or less completes at once; a count beyond the grid's
    // slots shows every slot (both logged).
    void Generate(int32_t count, float duration, engine::Callback<void()> onComleted);
    // Multiplication mode: all rows grey, then, when isAnim, `rows` rows of `cols` lit dots,
    // one row every duration / rows seconds; the target dot (1-based) is marked after every
    // lighting. Without isAnim (or with 0 rows or columns) only the target is marked, at once.
    // Rows beyond the grid and columns beyond nine are cut to the grid (logged).
    void Generate_2(int32_t rows, int32_t cols, int32_t targetRow, int32_t targetCol, bool isAnim,
                    float duration, engine::Callback<void()> onComleted);
    void HideAllRow();
    void HideRow(int row);
    void SetTargetPoint();

    int rowCount() const;
    engine::GameObject* Slot(int row, int slot) const;

    engine::Callback<void()> onGenerateComleted;
    float roundBorderWidth = kSlotsPerRow * kSlotPitch;
    float firstBorderWidth = 250;
    engine::Color titleColor = engine::Color::FromBytes(255, 152, 0);
    engine::Color normalColor = engine::Color::FromBytes(66, 133, 244);
    engine::Color lastColor = engine::Color::FromBytes(229, 57, 53);
    engine::Color grayColor = engine::Color::FromBytes(214, 214, 214);
    int32_t showRows = 0;
    int32_t showCols = 0;
    int32_t curRow = 0;
    float durationStep = 0;
    int32_t multiplicationTargetRow = 0;
    int32_t multiplicationTargetCol = 0;

protected:
    void Start() override;

private:
    void SetSlot(engine::GameObject* slot, engine::Color color, const std::string& label,
                 bool shown);
    void ShowBorder(int row, bool shown);
    engine::GameObject* TargetSlot() const;
    void LightRow();
    void Complete();
    engine::Routine RowAnimation();

    engine::RoutineHandle m_rowAnimation;
};

}  // namespace cardmath
