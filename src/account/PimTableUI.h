#pragma once

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <nlohmann/json.hpp>

#include <string>

#include <vector>

namespace engine {
class Button;
class GameObject;
class LoopListView;
class Text;
}  // namespace engine

namespace cardmath {

// The frame the play and homework tables share: a title, the back button, a header of
// columns over the recycling list, on a dimmed screen. Columns are laid out in kWidth.
struct TableFrame {
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 620;
    struct Column {
        float left, width;
        const char* name;
        std::string header;
    };
    engine::GameObject* root = nullptr;
    engine::Text* title = nullptr;
    engine::Button* back = nullptr;
    engine::LoopListView* list = nullptr;

    static TableFrame Build(engine::GameObject* parent, const std::string& name, bool portrait,
                            const std::vector<Column>& columns);
    // A row of the list with an empty label per column, named "ItemPrefab1".
    static engine::GameObject* MakeRow(engine::GameObject* parent,
                                       const std::vector<Column>& columns);
    // White for odd indexes, light grey for even ones.
    static void PaintRow(engine::GameObject* row, int index);
};

// The table of play entries of one day (or of one homework): a row per entry with course,
// level, achievement rate, pass, start time and learning time, on a recycling list.
class PimTableUI : public engine::SingleInstance<PimTableUI> {
public:
    static constexpr const char* kPath = "UI/Panels/TableUI.prefab";
    static constexpr float kRowHeight = 64;

    static engine::GameObject* Build(engine::GameObject* parent, bool portrait);

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::LoopListView> loopListView;
    nlohmann::json currentNode;

    void SetTable(const nlohmann::json& jsNode, const std::string& title);
    void BtnBackClick();
};

// One row of the table, filled from a play entry.
struct ListItemReport {
    static engine::GameObject* Make(engine::GameObject* parent);
    static void Init(engine::GameObject* row, const nlohmann::json& node, int index);

    // The texts of a row, as the labels show them.
    struct Texts {
        std::string mode, level, achievementRate, passorNot, startTime, learningTime;
    };
    static Texts Read(const nlohmann::json& node);
    // "59s", "1m 0s", "1h 1m 1s"; empty unless the text starts with whole seconds.
    static std::string LearningTime(const std::string& text);
    // "Count Num" .. "Instract" for subjects 37..40, else empty.
    static std::string CourseName(long long subjectId);
};

}  // namespace cardmath
