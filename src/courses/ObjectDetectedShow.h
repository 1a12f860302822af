#pragma once

#include "courses/CalculationSymbol.h"
#include "engine/Callback.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"
#include "engine/Tween.h"
#include "engine/Vector.h"
#include "recognition/TargetObject.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace cardmath {

class AudioSimpleCountroller;

// The play scene's picture of what the camera recognised: a ring whose centre shows a short
// text and whose fill counts down the waiting time, the recognised cards on an arc hanging
// below the ring's centre, and newly laid cards read aloud. Lives on a UI layer that covers
// the play area: positions are that layer's local units (its centre is the origin).
class ObjectDetectedShow : public engine::SingleInstance<ObjectDetectedShow> {
public:
    using TargetValue = TargetObject::TargetValue;

    // Builds the display under parent ("DetectedShow" with "RadiuProgressBar" holding
    // "WaitingBar" and "DetectedResult"), the ring centred at ringCenter, ringSize wide.
    static ObjectDetectedShow* Create(engine::GameObject* parent, engine::Vec2 ringCenter,
                                      float ringSize);

    // Shows the items as cards (each number one card per digit), a symbol after card i when
    // symbols[i] is not None, and the centre text; cancels a running wait.
    void ShowDetectedCard(const std::vector<TargetValue>& needShowValues,
                          const std::vector<CalculationSymbol>* symbols,
                          const std::string& centerText);
    // Shows the ring and the text and fills it over waitingTime, then calls back once.
    void StartWaiting(const std::string& centerText, engine::Callback<void()> onWaitingCompleted);
    // Forgets the callback, stops the fill and empties it.
    void StopWaitingResult();
    // Shows the ring with an empty fill (a running fill is not stopped) and the text.
    void SetCenterText(const std::string& text);
    // Course-placed numbers, each followed by its symbol; they show at the next update.
    void SetAdditionalObjects(const std::vector<int32_t>& numbers,
                              const std::vector<CalculationSymbol>& symbols);
    void ClearShowingCardObjects();
    void ClearAdditionalObjects();
    bool IsWaiting() const { return static_cast<bool>(OnWaitingCompleted); }
    const std::string& centerText() const;

    // The decimal digits, most significant first (negative values give negative digits).
    static std::vector<int32_t> GetNumbers(int32_t value);
    // Ten points from startAngle to endAngle on the circle (radians, 0 straight below).
    static std::vector<engine::Vec3> GetCirclePath(float startAngle, float endAngle, float radius,
                                                   engine::Vec3 center, float z);
    // The box that the ring and an arc of this many cards laid one by one take, from the
    // ring's centre, in the layer's units: where a screen must leave room for them.
    engine::Rect ReachOf(int cards) const;

    engine::Callback<void()> OnWaitingCompleted;
    std::array<std::shared_ptr<const engine::Sprite>, 10> numbers;
    std::array<std::shared_ptr<const engine::Sprite>, 9> points;
    std::array<std::shared_ptr<const engine::Sprite>, 5> symbols;
    engine::Ref<engine::GameObject> radiuProgressBar;
    engine::Ref<engine::Image> waitingBar;
    engine::Ref<engine::Text> detectedResult;
    engine::Ref<AudioSimpleCountroller> reader;
    float waitingTime = 1.0f;
    bool isReadDetectedCard = false;
    std::vector<TargetValue> needReadDetectedCards;
    std::vector<TargetValue> lastShowValues;
    std::vector<engine::Ref<engine::GameObject>> showingCardObjects, spriteCardPool;
    std::vector<engine::Ref<engine::GameObject>> showingNumberObjects, spriteNumberPool;
    std::vector<engine::Ref<engine::GameObject>> showingSymbolObjects, showingSymbolsAfterCards,
        spriteSymbolPool;
    std::vector<engine::Ref<engine::GameObject>> showingObjects;
    std::vector<float> showingObjectsPos;
    engine::Vec3 radiuProgressBarCP;
    float radiuProgressBarSize = 0;
    float startY = 0;
    float distanceFact = 0.9f;
    // Height of a card on the arc, in layer units.
    float cardHeight = 120;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::GameObject* TakeCard(TargetObject::TargetObjectType type, int32_t value,
                                 std::vector<engine::Ref<engine::GameObject>>& previous);
    engine::GameObject* TakeNumber(int32_t number);
    engine::GameObject* TakeSymbol(CalculationSymbol symbol, bool afterCard,
                                   std::vector<engine::Ref<engine::GameObject>>* previous);
    engine::GameObject* NewObject(const std::string& name, float width, float height);
    void Append(engine::GameObject* object, float weight);
    void Layout();
    void ReadNewCards(const std::vector<TargetValue>& items);
    void NoteRing();

    struct AdditionalPair {
        int32_t number;
        CalculationSymbol symbol;
    };
    std::vector<AdditionalPair> m_additional;
    engine::TweenHandle m_fill;
};

}  // namespace cardmath
