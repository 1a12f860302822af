#pragma once

#include "engine/Callback.h"
#include "engine/Component.h"

namespace cardmath {

// The play scene's back button (and the system back key): leaves for the previous screen,
// the main menu for the free courses and homework, else the level map. A course may ask to
// finish something first (a pending record to submit); leaving waits for it, but never
// longer than kPendingLimitSeconds, so Back always leaves.
class BackBtnAction : public engine::Component {
public:
    static constexpr double kPendingLimitSeconds = 3.0;

    // What a course runs before leaving; it calls `done` when it is finished.
    using PendingStep = engine::Callback<void(engine::Callback<void()> done)>;

    void Clicked();
    // Leaves the play scene: build index - 2 for homework and the free courses, else - 1.
    // With no such scene (the play scene opened on its own) the app ends.
    void LoadLastScene();
    // The build index Back goes to from the current scene.
    static int TargetBuildIndex();

    PendingStep beforeLeave;
    bool isLeaving() const { return m_leaving; }

protected:
    void Update() override;

private:
    void Continue();

    bool m_leaving = false;
    bool m_continued = false;
};

}  // namespace cardmath
