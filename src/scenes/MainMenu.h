#pragma once

#include "content/CourseType.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <cstdint>
#include <optional>

namespace engine {
class GameObject;
}

namespace cardmath {

// The main menu (build index 1): one button per course, help, back to the start scene, and
// the place of the account bar.
class MainMenuButtonEvents : public engine::SingleInstance<MainMenuButtonEvents> {
public:
    // What a course button does: the course it sets (none: unchanged), the subject id of
    // the records (none: unchanged) and the build-index step (0: the help scene).
    struct Row {
        std::optional<CourseType> course;
        std::optional<int32_t> playMode;
        int32_t step = 1;
    };
    static Row RowFor(int32_t btnID);
    static constexpr int32_t kHelpId = 5;

    void ButtonClicked(int32_t btnID);
    void BtnBackClick();
    void ShowBtn();
    void LoadNextScene();
    void LoadHelpScene();

    int32_t nextIncre = 1;
    engine::Ref<engine::GameObject> mainUIObj;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> bg;
    engine::Ref<engine::GameObject> bg_hp;
    engine::Ref<engine::GameObject> btnBack;
    // Where the account bar goes: the account screens put theirs here.
    engine::Ref<engine::GameObject> accountBarPlace;

protected:
    void Awake() override;
    void Start() override;

private:
    bool m_leaving = false;
};

struct MainMenuScene {
    static void Build();
};

}  // namespace cardmath
