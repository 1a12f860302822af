#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Forward.h"
#include "InputEvent.h"
#include "Ref.h"
#include "Scene.h"

namespace engine {

class AudioBackend;
class CameraBackend;
class Clock;
class DelayedCalls;
struct DrawList;
class Physics2D;
class PlatformBackend;
class RenderBackend;
class Renderer;
class RoutineScheduler;
class TweenManager;
class UiEvents;

// How Engine::Run runs frames.
struct FrameLoop {
    // Negative: until Application::Quit.
    int maxFrames = -1;
    // With a length each frame awaits the clock (a real clock sleeps, a manual one steps).
    double frameSeconds = 0;
    // Runs after each frame (numbered from 0) is rendered and before it is presented; false
    // ends the loop after this frame.
    std::function<bool(int frame)> afterFrame;
};

// What an engine is made of; null members get the real clock and the null backends.
struct EngineConfig {
    EngineConfig();
    ~EngineConfig();
    EngineConfig(EngineConfig&&) noexcept;
    EngineConfig& operator=(EngineConfig&&) noexcept;

    std::unique_ptr<Clock> clock;
    std::unique_ptr<PlatformBackend> platform;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<RenderBackend> render;
    std::unique_ptr<CameraBackend> camera;
    int screenWidth = 768;
    int screenHeight = 1024;
    float dpi = 160;
};

// The frame loop and the world it runs. One engine is current at a time (the static facades
// Time, Input, SceneManager, ... reach it); destroying it destroys every object with its hooks.
// Frame order: input, pending Starts, Update, routines and delayed calls, tweens, triggers,
// LateUpdate, layout and render, end-of-frame routines, deferred destruction, pending scene
// switch.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Runs one frame.
    void RunFrame();
    // The frame loop: runs frames until Application::Quit, the frame limit or the hook says
    // stop, presenting each; returns the number run.
    int Run(const FrameLoop& loop);
    int Run(int maxFrames = -1, double frameSeconds = 0) {
        return Run(FrameLoop{maxFrames, frameSeconds, {}});
    }

    Clock& clock() const { return *m_clock; }
    PlatformBackend& platform() const { return *m_platform; }
    AudioBackend& audio() const { return *m_audio; }
    RenderBackend& render() const { return *m_render; }
    CameraBackend& camera() const { return *m_camera; }
    // Replaces the cameras (the app picks one from its options, tests lay cards on a virtual
    // pad); a null one means no camera. Captures already open keep working.
    void SetCamera(std::unique_ptr<CameraBackend> camera);
    // The draw list handed to the render backend in the last frame.
    const DrawList& drawList() const { return *m_drawList; }
    RoutineScheduler& routines() { return *m_routines; }
    DelayedCalls& delayedCalls() { return *m_delayedCalls; }
    TweenManager& tweens() { return *m_tweens; }
    UiEvents& ui() { return *m_ui; }
    Physics2D& physics() { return *m_physics; }

    // Input events to handle in the next input phase, after the platform's (scripted input).
    void PushInput(InputEvent event) { m_injected.push_back(std::move(event)); }

    Scene activeScene() const { return m_activeScene; }
    std::vector<GameObject*> sceneRoots() const;
    std::vector<GameObject*> persistentRoots() const;
    std::size_t componentCount() const { return m_components.size() - m_holes; }

private:
    // The object model's own bookkeeping, not for scripts.
    friend class Component;
    friend class ComponentLifecycle;
    friend class GameObject;
    friend class SceneManager;

    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void MakePersistent(GameObject* object);
    bool IsPersistentRoot(const GameObject* object) const;
    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void QueueStart(Component* component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void RequestScene(int buildIndex, std::shared_ptr<AsyncOperation> operation);
    // Detaches and deletes an object whose hooks have run.
    void Delete(GameObject* object);

    void ReadInput();
    void RunPendingStarts();
    void RunUpdates(bool late);
    void FlushDestroyed();
    void ProcessSceneSwitch();
    void SwitchScene(int buildIndex);
    void DestroyRoots(std::vector<std::unique_ptr<GameObject>>& roots);
    void CompactRegistry();
    void CompactRoots();

    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<PlatformBackend> m_platform;
    std::unique_ptr<AudioBackend> m_audio;
    std::unique_ptr<RenderBackend> m_render;
    std::unique_ptr<CameraBackend> m_camera;
    // Held apart so that scripts including this header need none of theirs.
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<DrawList> m_drawList;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<DelayedCalls> m_delayedCalls;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<UiEvents> m_ui;
    std::unique_ptr<Physics2D> m_physics;

    std::vector<std::unique_ptr<GameObject>> m_sceneRoots;
    std::vector<std::unique_ptr<GameObject>> m_persistentRoots;
    // A root taken out leaves an empty slot until the end of the frame, so that taking any
    // number of roots out (a scene torn down) stays linear.
    std::size_t m_rootHoles = 0;
    std::vector<Component*> m_components;
    std::size_t m_holes = 0;
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<InputEvent> m_injected;
    std::vector<InputEvent> m_events;

    Scene m_activeScene;
    int m_pendingScene = -1;
    std::shared_ptr<AsyncOperation> m_pendingOperation;
    int m_pendingFrames = 0;
    bool m_tearingDown = false;
};

}  // namespace engine
