#pragma once

#include "content/CourseType.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "engine/Vector.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace cardmath {

class CameraPositionController;
class CheckClickedOnUI;
class CourseAudio;

// One level on the map: its number, caption and stars, or a lock.
class LevelDescribe : public engine::Component {
public:
    static constexpr const char* kTag = "LevelDescribe";

    engine::Ref<engine::Text> indexNumText;
    engine::Ref<engine::Text> describeText;
    engine::Ref<engine::Image> bgImage;
    std::array<engine::Ref<engine::GameObject>, 3> starts;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::Image> iconImage;
    std::array<engine::Color, 4> bgColors{};
    int32_t levelIndex = 0;  // 1-based
    bool isLocked = false;

    void SetDescribeInfo(bool locked, int32_t index, const std::string& describe, int32_t start);
    int32_t GetLevelIndex() const { return levelIndex - 1; }
};

// A short message over the map that hides itself.
class LevelMenuDialog : public engine::SingleInstance<LevelMenuDialog> {
public:
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::Text> message;
    void ShowMessage(const std::string& msg, float duration);
    bool isShowing() const;

protected:
    void Awake() override;

private:
    std::uint64_t m_call = 0;
};

// Builds the map of the current level course: as many tiles as its levels need, an icon per
// level with its lock and stars from the progress store, the guide beside the level opened
// last, and the stars just earned popping in.
class LevelGenerator : public engine::SingleInstance<LevelGenerator> {
public:
    static constexpr const char* kLockedMessage = "이 관문은 잠금해제가 필요합니다";

    engine::Ref<engine::GameObject> bgParent;
    engine::Ref<engine::GameObject> levelbg_1;
    engine::Ref<engine::GameObject> levelbg_2;
    engine::Ref<CameraPositionController> cameraPositionController;
    engine::Ref<engine::GameObject> cartoon;
    engine::Ref<CourseAudio> cartoonAudio;
    std::array<engine::Ref<engine::GameObject>, 2> btnBack;
    // The scene's templates: a tile of kind 1 or 2 under a parent, and one level icon.
    std::function<engine::GameObject*(int kind, engine::GameObject* parent)> makeTile;
    std::function<engine::GameObject*(engine::GameObject* parent)> makeIcon;
    int32_t bg_count_1 = 0;
    int32_t bg_count_2 = 0;
    float ydelta = 0;
    // Every icon position (bottom tile first) and its guide mark.
    std::vector<engine::Ref<engine::GameObject>> levelPosTransform;
    std::vector<engine::Ref<LevelDescribe>> icons;
    int32_t guideLevel = -1;

    // The number of tiles whose positions hold `levels` levels.
    static int32_t TilesFor(int32_t levels, int32_t perTile1, int32_t perTile2);

    void GenerateLevels();
    // Stands the guide beside the level's icon (0-based), facing it, and scrolls the map to
    // it; returns where, in the map's content.
    engine::Vec2 PlaceGuide(int32_t level);
    void StartCartoonAnimation();
    void PlayAnimAudio(bool isSuccessAudio);
    void BtnBackClick();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Vec2 InContent(engine::GameObject* position) const;
};

// Taps on the map: a press and release less than 3 pixels apart on an icon opens its level
// (or says it is locked); taps on the buttons and dialogs over the map are theirs. Nothing is
// taken while the play scene loads.
class LevelDescribeClicked : public engine::Component {
public:
    static constexpr float kTapSlop = 3.0f;
    engine::Ref<CheckClickedOnUI> checkClickedOnUI;
    engine::Vec2 downPos;
    engine::Vec2 upPos;
    bool isStartLoadScene = false;

protected:
    void Update() override;

private:
    void TapAt(engine::Vec2 screen);
    bool m_pressed = false;
};

struct LevelMapScene {
    static void Build();
};

}  // namespace cardmath
