#pragma once

#include <memory>
#include <vector>

#include "Callback.h"
#include "Routine.h"

namespace engine {

// Something that finishes over frames (a scene load, a request): progress in [0, 1], a done
// flag, and completion listeners run once. A routine can `co_await op` on a shared_ptr.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    // Scene loads wait at 0.9 while this is false.
    bool allowSceneActivation() const { return m_allowSceneActivation; }
    void set_allowSceneActivation(bool allow) { m_allowSceneActivation = allow; }

    void SetProgress(float progress) { m_progress = progress; }
    // Marks done (progress 1) and runs the completion listeners once.
    void Complete();
    // Runs fn on completion (at once if already done), unless its owner is gone by then.
    void OnCompleted(Callback<void()> fn);

private:
    float m_progress = 0;
    bool m_done = false;
    bool m_allowSceneActivation = true;
    std::vector<Callback<void()>> m_completed;
};

inline WaitForOperation operator co_await(std::shared_ptr<AsyncOperation> operation) {
    return WaitForOperation{std::move(operation)};
}

}  // namespace engine
