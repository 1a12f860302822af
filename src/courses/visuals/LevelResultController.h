#pragma once

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <array>
#include <cstdint>

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace cardmath {

class StarParticleCamera;

// The result panel over the play screen when a level ends: on a pass the success panel with
// one to three stars popping in 0.2 s apart, a sparkle burst per star and "ContinuBtn"; on a
// fail the fail panel with "OncemoreBtn". The play scene's music ("PlaySceneBGM") pauses
// under the panel and resumes 3 s after Once-more.
//
// The course calls SetResult once per finished level. Continue runs nextAction (back to the
// level map); Once-more clears the panel and runs replayAction (restart in the same scene).
// Both are owner-bound: they do nothing once their owner is gone.
class LevelResultController : public engine::Component {
public:
    // Builds "LevelResultController" (full-screen, hidden panels) under a canvas object.
    static LevelResultController* Create(engine::GameObject* parent);

    void SetResult(bool resut, int32_t starsCount, engine::Callback<void()> nextAction,
                   engine::Callback<void()> replayAction);
    void ContinuBtnClicked();
    void OncemoreBtnClicked();
    void ClearResultUI();
    void PlayBGM();
    // The fixed placement for the orientation ("levelSuccess" starts at scale 0).
    void ApplyLayout(bool isShuPing);

    engine::Ref<engine::GameObject> sucessObj;
    engine::Ref<engine::GameObject> failObj;
    engine::Ref<engine::GameObject> BGM;
    engine::Ref<StarParticleCamera> starParticleCamera;
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    int32_t showStarIndex = 0;
    int32_t showStarCount = 0;
    engine::Callback<void()> nextAction;
    engine::Callback<void()> replayAction;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::AudioSource* Music() const;
    engine::Routine ShowStars();

    engine::RoutineHandle m_stars;
    DelayedCallId m_resume = 0;
};

}  // namespace cardmath
