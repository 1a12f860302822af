#pragma once

#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace cardmath {

class LevelCourseController;
class TipLine;

// The play scene's side of record submission: the tip line under the top bar, and the
// course's hook that hands a finished level's record to the account.
struct PlaySceneSubmission {
    // The tip line: one line of text, no blocking mask, so that the result panel and Back
    // stay usable while a submission runs (the record waits in the outbox either way).
    static TipLine* CreateTipLine(engine::GameObject* playArea);
    // Sends the course's finished records with the tip line's progress and errors. A
    // homework plan goes with the first record only: a replay is an ordinary play.
    static void Wire(LevelCourseController* course, const engine::Ref<TipLine>& tip);
};

}  // namespace cardmath
