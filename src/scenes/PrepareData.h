#pragma once

#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace cardmath {

// The start scene's loader: after calibration it fills its bar while the content, the
// progress and the process-wide objects are made, then loads the main menu. At launch it
// deletes the stored calibration, so each run calibrates from the device-class defaults.
class PrepareData : public engine::SingleInstance<PrepareData> {
public:
    // Where the bar stands while the data loads, and the times of its two moves.
    static constexpr float kDataProgress = 0.68f;
    static constexpr float kFirstMoveSeconds = 2.0f;
    static constexpr float kLastMoveSeconds = 1.0f;

    void StartLoad();
    void DeleteKeys();

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::GameObject> waitingAnimationObj;
    // Shown when a process-wide object's template is missing: says which, and offers to go
    // on without it or to quit.
    engine::Ref<engine::GameObject> missingDialog;
    engine::Ref<engine::Text> missingText;
    std::vector<std::string> persistentObjectNames;

    // The objects missing at the last load (empty when all were made).
    const std::vector<std::string>& missing() const { return m_missing; }
    void GoOnWithoutMissing();
    void QuitForMissing();

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadData();
    void LoadNextScene();

    std::vector<std::string> m_missing;
    bool m_loading = false;
};

// Keeps each child bobbing on a sine wave about its parent's middle, each a step behind the
// one before: the loader's waiting dots.
class WaitingAnimation : public engine::Component {
public:
    float amplitude = 1;
    float cycle = 1;

protected:
    void Update() override;
};

}  // namespace cardmath
