#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
class LoopListView;
class Text;
}  // namespace engine

namespace cardmath {

// The homework of one day: a row per assigned level with its course, level and state, a
// start button and, once the level has been played, a report button.
class PimTableHomeworkUI : public engine::SingleInstance<PimTableHomeworkUI> {
public:
    static constexpr const char* kPath = "UI/Panels/TableUIHomework.prefab";

    static engine::GameObject* Build(engine::GameObject* parent, bool portrait);

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::LoopListView> loopListView;
    nlohmann::json currentNode;

    void SetTable(const nlohmann::json& jsNode);
    void BtnBackClick();
};

// One row of the homework table, filled from a homework entry; rows are reused as the list
// scrolls, so the buttons act on the entry the row shows at the time.
class ListItemReportHomework : public engine::Component {
public:
    // How a homework level is played: the app's scenes put theirs in (the courses' level
    // tables and the play scene live there). Takes the subject id and the 0-based level
    // index; false when that level cannot be played.
    static inline std::function<bool(std::int32_t subjectId, std::int32_t levelIndex)> playLevel;

    static engine::GameObject* Make(engine::GameObject* parent);
    // "Ready", "Learning", "OK", or the state itself.
    static std::string StateName(const std::string& status);

    nlohmann::json rootClass;
    std::int32_t plan_id = 0;

    void Init(const nlohmann::json& node, int index);
    void BtnStartClick();
    void BtnReportClick();
};

}  // namespace cardmath
