#pragma once

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Text;
struct Sprite;
}  // namespace engine

namespace cardmath {

class ObjectDetectedShow;
class ObjectSprite2;
class ObjectsCollectingBox;

// The grid of thing pictures across the play screen (world units of the main camera, laid
// out around the generator's object, which Create puts 1.2 units below the centre): a
// plain array that pops up picture by picture, or a sum or difference that grows while the
// child lays cards (grey pictures turning colour, pictures crossed out), with markers for
// counts outside the shown page; a tap on a picture says the thing's name; on a right answer
// the pictures fly into the collecting box.
//
// The courses call Generate or GeneratePlusSubstractThings when a question is shown,
// PlusSubValue with every newly laid card value, EnterBox / PlusDivideSpriteEnterBox on a
// right answer (after objectsCollectingBox->OpenBox()), and ClearShowingObject with
// CloseBox when the next question starts. The completion runs once on the frame loop when
// the last picture has appeared, or at once when there is nothing to show (logged); a clear
// forgets it. It is owner-bound: nothing runs once its owner is gone.
class ArrayObjectsGenerator2 : public engine::Component {
public:
    enum class ShowType : int32_t { Normal = 0, Plus = 1, Sub = 2 };

    // Builds the generator (world object "ArrayObjectsGenerator2") with its picture pool, the
    // label canvas "ArrayLabels" (markers included) and the collecting box under parent.
    static ArrayObjectsGenerator2* Create(engine::GameObject* parent = nullptr);

    void Generate(const std::vector<int32_t>& kindCounts, const std::string& path,
                  const std::vector<std::string>& kindResNames, bool isRandomLocation,
                  int32_t countPerRow, float duration, engine::Callback<void()> onCompleted);
    void GeneratePlusSubstractThings(bool isPlus, int32_t plusSubValue1, int32_t plusSubValue2,
                                     const std::string& path, const std::string& colorResName,
                                     int32_t countPerRow, float duration,
                                     engine::Callback<void()> onCompleted);
    void PlusSubValue(int32_t value);
    void EnterBox(const std::string& objName, float interval);
    void PlusDivideSpriteEnterBox(bool isPlus, float interval);
    void ClearShowingObject();
    void EnterBoxCompleted(engine::GameObject* obj);

    // Random placement draws from this generator's own sequence (never the shared one).
    void SeedPlacement(std::uint32_t seed) { m_placement.seed(seed); }

    engine::Ref<engine::GameObject> labelCanvas;
    std::shared_ptr<const engine::Sprite> redPointSprite;
    engine::Ref<engine::GameObject> lessIndecator;
    engine::Ref<engine::Text> lessIndecatorText;
    engine::Ref<engine::GameObject> moreIndecator;
    engine::Ref<engine::Text> moreIndecatorText;
    engine::Ref<ObjectsCollectingBox> objectsCollectingBox;
    std::vector<engine::Ref<ObjectSprite2>> spritePool;
    std::vector<engine::Ref<ObjectSprite2>> showingSprites;
    std::vector<int32_t> randomArrayIndex;
    float interval = 0.1f;
    int32_t curIndex = 0;
    float spriteScale = 1;
    engine::Callback<void()> onGenerateCompleted;
    std::shared_ptr<const engine::Sprite> colorSprite;
    std::shared_ptr<const engine::Sprite> graySprite;
    bool isDown = false;
    engine::Vec2 downPos;
    int32_t countPerPage = 20;
    ShowType showType = ShowType::Normal;
    int32_t plusSubNumber1 = 0;
    int32_t plusSubNumber2 = 0;
    int32_t plusSubShowNumber1 = 0;
    int32_t plusSubShowNumber2 = 0;
    int32_t plusSubStartShowIndex = 0;
    int32_t plusSubCurValue = 0;
    std::vector<int32_t> needChangeSpriteList;
    int32_t needChangeSpriteIndex = 0;
    bool isValueIncrease = false;
    float spriteStepY = 0;
    engine::Ref<engine::AudioSource> audioSource;
    // What the pictures keep clear of, set by the scene: the ring of read cards with this many
    // cards laid under it, and the bottom of the screen that the open drawer takes (canvas
    // units). When the grid's places would stand on them, the grid is made finer from its top.
    engine::Ref<ObjectDetectedShow> ringToClear;
    int32_t cardsToClear = 2;
    float bottomToClear = 0;
    // UI parts along the top of the screen (the back button, the score counters): the first
    // row stands under the lowest of those shown, at their size when the things appear.
    std::vector<engine::Ref<engine::GameObject>> topToClear;

protected:
    void Awake() override;
    void Update() override;

private:
    ObjectSprite2* GetObjectSprite(const std::string& path, std::string resName, bool initGraysp,
                                   std::shared_ptr<const engine::Sprite> graysp, bool initColorsp,
                                   std::shared_ptr<const engine::Sprite> colorsp);
    std::shared_ptr<const engine::Sprite> LoadPicture(const std::string& path,
                                                      const std::string& name);
    void ShowSprites(int32_t total, int32_t countPerRow, float duration);
    struct Grid {
        float width = 0;  // the play area's, world units
        float cell = 0;
        float firstRow = 0;
        float rowStep = 0;
        float side = 0;  // a picture's, at the grid's scale
        int32_t columns = 1;
    };
    std::vector<engine::Vec2> Places(int32_t total, Grid grid, float& fineness) const;
    // The lowest bottom edge of the shown parts of topToClear, in this object's units; none
    // shown: +infinity.
    float Ceiling() const;
    void RevealSlot(int32_t slot);
    int32_t RevealCount() const;
    void ChangeSprite(int32_t position, bool isImmediately);
    void ShowExceedIndector();
    void Release(ObjectSprite2* sprite);
    // With sprites to show, keeps onCompleted and lays the slots out in order; with none,
    // finishes at once and returns false.
    bool BeginShowing(engine::Callback<void()> onCompleted);
    void Completed();
    engine::Routine Reveal();
    engine::Routine ValueAnimation();

    engine::RoutineHandle m_reveal;
    engine::RoutineHandle m_valueAnimation;
    std::mt19937 m_placement;
    std::set<std::string> m_missingLogged;
};

}  // namespace cardmath
