/*
 * Runs the frame loop and owns the world it works on: root objects by unique_ptr, components as
 * raw pointers in a registry walked by index. Hooks may create or destroy things during a walk, so
 * removal leaves an empty slot, and queued starts and destructions wait for their step of the
 * frame. Roots and components store their own slot number, which avoids a search on removal but
 * has to be rewritten when a list is compacted at the end of the frame.
 */
#include "Engine.h"

#include <algorithm>

#include "Application.h"
#include "AsyncOperation.h"
#include "AudioBackend.h"
#include "BackgroundWorker.h"
#include "CameraBackend.h"
#include "Canvas.h"
#include "Clock.h"
#include "ComponentLifecycle.h"
#include "DelayedCalls.h"
#include "GameObject.h"
#include "HttpDispatcher.h"
#include "Input.h"
#include "LayoutGroup.h"
#include "Log.h"
#include "Physics2D.h"
#include "PlatformBackend.h"
#include "RenderBackend.h"
#include "Renderer.h"
#include "RoutineScheduler.h"
#include "SceneManager.h"
#include "Screen.h"
#include "Time.h"
#include "TweenManager.h"
#include "UiEvents.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

// Defaulted here rather than in the header because destroying the unique_ptr members needs the
// complete backend types, which are only forward-declared there.
EngineConfig::EngineConfig() = default;
EngineConfig::~EngineConfig() = default;
EngineConfig::EngineConfig(EngineConfig&&) noexcept = default;
EngineConfig& EngineConfig::operator=(EngineConfig&&) noexcept = default;

Engine::Engine(EngineConfig config)
    : m_clock(std::move(config.clock)),
      m_platform(std::move(config.platform)),
      m_audio(std::move(config.audio)),
      m_render(std::move(config.render)),
      m_camera(std::move(config.camera)),
      m_renderer(std::make_unique<Renderer>()),
      m_drawList(std::make_unique<DrawList>()),
      m_routines(std::make_unique<RoutineScheduler>()),
      m_delayedCalls(std::make_unique<DelayedCalls>()),
      m_tweens(std::make_unique<TweenManager>()),
      m_ui(std::make_unique<UiEvents>()),
      m_physics(std::make_unique<Physics2D>()) {
    // Defaults are filled in before anything below uses them: Time and Application get raw
    // pointers to m_clock and m_platform, and the accessors dereference these members without a
    // check.
    if (!m_camera)
        m_camera = std::make_unique<CameraBackend>();
    if (!m_render)
        m_render = std::make_unique<NullRenderBackend>();
    if (!m_audio)
        m_audio = std::make_unique<NullAudioBackend>();
    if (!m_clock)
        m_clock = std::make_unique<RealClock>();
    if (!m_platform)
        m_platform = std::make_unique<PlatformBackend>();
    if (g_current)
        Log::Error("Engine: a second engine was created; the newest one is current");
    g_current = this;
    Time::Reset(m_clock.get());
    Input::Reset();
    Screen::Reset();
    Screen::SetSize(config.screenWidth, config.screenHeight);
    Screen::set_dpi(config.dpi);
    Application::ClearQuitRequest();
    Application::set_isFocused(true);
    Application::set_platform(m_platform.get());
}

// Objects go first, while the services and backends still exist and g_current is untouched, so
// their destroy hooks can use them. The schedulers are emptied after both root lists.
Engine::~Engine() {
    m_tearingDown = true;
    DestroyRoots(m_sceneRoots);
    DestroyRoots(m_persistentRoots);
    m_routines->Clear();
    m_delayedCalls->Clear();
    m_tweens->Clear();
    m_ui->Clear();
    m_physics->Clear();
    if (Application::platform() == m_platform.get())
        Application::set_platform(nullptr);
    if (g_current == this)
        g_current = nullptr;
    Time::Reset(nullptr);
}

void Engine::SetCamera(std::unique_ptr<CameraBackend> camera) {
    m_camera = camera ? std::move(camera) : std::make_unique<CameraBackend>();
}

Engine* Engine::Current() {
    return g_current;
}

// The scene switch comes after rendering and the flush, so what the new scene's builder makes is
// first updated and drawn in the next frame. Compaction is last because it renumbers slots, which
// would upset a walk still in progress.
void Engine::RunFrame() {
    Time::BeginFrame();
    ReadInput();
    RunPendingStarts();
    RunUpdates(false);
    HttpDispatcher::Current().Poll();
    BackgroundWorker::DeliverReports();
    m_routines->Tick();
    m_delayedCalls->Tick();
    m_tweens->Tick();
    m_physics->Tick();
    RunUpdates(true);
    LayoutGroup::ArrangeAll();
    m_renderer->Build(*m_drawList);
    m_render->Render(*m_drawList);
    m_routines->TickEndOfFrame();
    FlushDestroyed();
    ProcessSceneSwitch();
    CompactRegistry();
}

int Engine::Run(const FrameLoop& loop) {
    int frames = 0;
    // Both limits are tested before a frame starts: a maxFrames of 0 runs none and returns 0, and
    // a quit requested during a frame lets that frame finish and be presented.
    while (!Application::isQuitRequested() && (loop.maxFrames < 0 || frames < loop.maxFrames)) {
        if (loop.frameSeconds > 0)
            m_clock->AwaitFrame(loop.frameSeconds);
        RunFrame();
        const bool more = !loop.afterFrame || loop.afterFrame(frames);
        ++frames;
        m_render->Present();
        if (!more)
            break;
    }
    return frames;
}

// Platform events come before injected ones. Quit, resize and focus are applied first, so Input
// and the UI already work with this frame's screen height.
void Engine::ReadInput() {
    m_events.clear();
    m_platform->PollEvents(m_events);
    for (auto& e : m_injected)
        m_events.push_back(std::move(e));
    m_injected.clear();
    for (const auto& e : m_events) {
        if (e.type == InputEventType::QuitRequest) {
            Application::Quit();
        } else if (e.type == InputEventType::Resize) {
            Screen::SetSize(e.width, e.height);
        } else if (e.type == InputEventType::FocusGained || e.type == InputEventType::FocusLost) {
            const bool focused = e.type == InputEventType::FocusGained;
            if (focused == Application::isFocused())
                continue;
            Application::set_isFocused(focused);
            // Focus hooks may add components and so reallocate the vector; the fixed count leaves
            // new ones out, and each pointer is read afresh by index.
            const std::size_t n = m_components.size();
            for (std::size_t i = 0; i < n; ++i)
                if (Component* c = m_components[i]; c && c->isActiveAndEnabled())
                    ComponentLifecycle::Focus(*c, focused);
        }
    }
    m_audio->Update(Time::unscaledTimeAsDouble());
    Input::BeginFrame(m_events, Screen::height());
    Canvas::RefreshAll();
    m_ui->Process(m_events, Screen::height());
}

void Engine::RunPendingStarts() {
    if (m_pendingStarts.empty())
        return;
    // The queue is moved out because Start may queue more components; those land in the new list
    // and wait for the next frame, as do the inactive ones pushed back below.
    auto pending = std::move(m_pendingStarts);
    m_pendingStarts.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->m_destroyed || c->m_started)
            continue;
        if (c->isActiveAndEnabled())
            ComponentLifecycle::Start(*c);
        else
            m_pendingStarts.push_back(ref);  // starts when first enabled
    }
}

void Engine::RunUpdates(bool late) {
    // Components added during the walk sit past n and first update next frame.
    const std::size_t n = m_components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        // A slot is null once its component is unregistered, even earlier in this walk. The flags
        // are read at each visit, so a component disabled by an earlier hook is skipped at once.
        if (!c || !c->m_started || c->m_destroyed || !c->m_enabled ||
            !c->m_gameObject->m_activeInHierarchy)
            continue;
        if (late) {
            if (c->m_wantsLateUpdate)
                ComponentLifecycle::LateUpdate(*c);
        } else if (c->m_wantsUpdate) {
            ComponentLifecycle::Update(*c);
        }
    }
}

void Engine::FlushDestroyed() {
    // A hook run by a destruction may destroy more; bounded so a cycle cannot hang the loop.
    for (int round = 0; round < 64; ++round) {
        if (m_destroyObjects.empty() && m_destroyComponents.empty())
            return;
        // Each queue is taken whole before it is walked, so destructions queued by hooks land in
        // an empty list and run in a later step or round. A Ref that has become null in the
        // meantime is passed over.
        auto components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& ref : components)
            if (Component* c = ref.get())
                ComponentLifecycle::DestroyNow(*c);
        auto objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.get())
                ComponentLifecycle::DestroyNow(*o);
    }
    Log::Error("Engine: destruction kept queueing more destruction; left for the next frame");
}

void Engine::RequestScene(int buildIndex, std::shared_ptr<AsyncOperation> operation) {
    m_pendingScene = buildIndex;
    m_pendingOperation = std::move(operation);
    m_pendingFrames = 0;
}

void Engine::ProcessSceneSwitch() {
    if (m_pendingScene < 0)
        return;
    if (auto op = m_pendingOperation) {
        const int frames = SceneManager::asyncLoadFrames();
        // With 3 load frames, successive calls report 0.3, 0.6 and 0.9. The switch can follow in
        // the same call as the last step, or waits there until activation is allowed. Without an
        // operation the first call switches.
        if (m_pendingFrames < frames) {
            ++m_pendingFrames;
            // Exactly 0.9 on the last step: loaders wait for progress >= 0.9.
            op->SetProgress(m_pendingFrames == frames
                                ? 0.9f
                                : 0.9f * static_cast<float>(m_pendingFrames) / frames);
        }
        if (m_pendingFrames < frames || !op->allowSceneActivation())
            return;
    }
    const int index = m_pendingScene;
    auto op = std::move(m_pendingOperation);
    // Cleared before switching, so that a request made by the builder or a sceneLoaded listener
    // survives for the next call.
    m_pendingScene = -1;
    m_pendingOperation.reset();
    SwitchScene(index);
    if (op)
        op->Complete();
}

// Persistent roots are left alone. The old scene's roots are gone before the builder runs, and
// sceneLoaded listeners come last, so they find the new objects in place.
void Engine::SwitchScene(int buildIndex) {
    DestroyRoots(m_sceneRoots);
    m_activeScene = SceneManager::GetSceneByBuildIndex(buildIndex);
    if (const auto* builder = SceneManager::FindBuilder(buildIndex); builder && *builder)
        (*builder)();
    SceneManager::sceneLoaded().Invoke(m_activeScene);
}

void Engine::DestroyRoots(std::vector<std::unique_ptr<GameObject>>& roots) {
    // Walked by index, with no list of handles to every root: a destroyed root leaves an empty
    // slot, and a large temporary freed here would make the heap sweep every block the scene
    // just freed. OnDestroy hooks may create roots; those go too, in later rounds.
    std::size_t begin = 0;
    // With 3 roots and a hook that adds one, the first round covers slots 0 to 2 and the second
    // slot 3. The limit of 8 stops hooks that keep creating roots; clear() then deletes what is
    // left.
    for (int round = 0; round < 8 && begin < roots.size(); ++round) {
        const std::size_t end = roots.size();
        for (std::size_t i = begin; i < end; ++i)
            if (GameObject* o = roots[i].get())
                ComponentLifecycle::DestroyNow(*o);
        begin = end;
    }
    roots.clear();
}

void Engine::Delete(GameObject* object) {
    if (GameObject* parent = object->m_parent) {
        std::erase_if(parent->m_children, [&](const auto& c) { return c.get() == object; });
        return;
    }
    auto take = TakeRoot(object);
    take.reset();
}

namespace {
using RootList = std::vector<std::unique_ptr<GameObject>>;

std::vector<GameObject*> Live(const RootList& list) {
    std::vector<GameObject*> roots;
    roots.reserve(list.size());
    for (const auto& r : list)
        if (r)
            roots.push_back(r.get());
    return roots;
}

// A stored slot number does not say which list it belongs to and may be stale, so the pointer
// itself has to match.
bool Holds(const RootList& list, const GameObject* object, std::size_t slot) {
    return slot < list.size() && list[slot].get() == object;
}
}  // namespace

std::vector<GameObject*> Engine::sceneRoots() const {
    return Live(m_sceneRoots);
}

std::vector<GameObject*> Engine::persistentRoots() const {
    return Live(m_persistentRoots);
}

void Engine::AddRoot(std::unique_ptr<GameObject> object) {
    object->m_rootSlot = m_sceneRoots.size();
    m_sceneRoots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* object) {
    for (auto* list : {&m_sceneRoots, &m_persistentRoots}) {
        if (Holds(*list, object, object->m_rootSlot)) {
            ++m_rootHoles;
            return std::move((*list)[object->m_rootSlot]);
        }
    }
    return nullptr;
}

// An object that is not a scene root, such as a child or one already persistent, is left alone.
// The old slot stays empty so that other roots keep their numbers.
void Engine::MakePersistent(GameObject* object) {
    if (!Holds(m_sceneRoots, object, object->m_rootSlot))
        return;
    auto taken = std::move(m_sceneRoots[object->m_rootSlot]);
    ++m_rootHoles;
    object->m_rootSlot = m_persistentRoots.size();
    m_persistentRoots.push_back(std::move(taken));
}

bool Engine::IsPersistentRoot(const GameObject* object) const {
    return Holds(m_persistentRoots, object, object->m_rootSlot);
}

// Keeps the roots in order and renumbers them, since Holds would fail on an old slot and the root
// could no longer be taken.
void Engine::CompactRoots() {
    if (m_rootHoles == 0)
        return;
    for (auto* list : {&m_sceneRoots, &m_persistentRoots}) {
        std::erase_if(*list, [](const auto& r) { return !r; });
        for (std::size_t i = 0; i < list->size(); ++i)
            (*list)[i]->m_rootSlot = i;
    }
    m_rootHoles = 0;
}

void Engine::RegisterComponent(Component* component) {
    component->m_registryIndex = m_components.size();
    m_components.push_back(component);
}

// Nulling the slot instead of erasing it keeps the other indexes valid during a walk; a repeated
// call finds no match and leaves m_holes right.
void Engine::UnregisterComponent(Component* component) {
    const std::size_t i = component->m_registryIndex;
    if (i < m_components.size() && m_components[i] == component) {
        m_components[i] = nullptr;
        ++m_holes;
    }
}

void Engine::QueueStart(Component* component) {
    m_pendingStarts.emplace_back(component);
}
void Engine::QueueDestroy(GameObject* object) {
    m_destroyObjects.emplace_back(object);
}
void Engine::QueueDestroy(Component* component) {
    m_destroyComponents.emplace_back(component);
}

void Engine::CompactRegistry() {
    CompactRoots();
    if (m_holes == 0)
        return;
    // Entries A, null, C become A, C, and C's index drops from 2 to 1. The write position never
    // passes the read position, so no unread entry is overwritten.
    std::size_t out = 0;
    for (Component* c : m_components) {
        if (!c)
            continue;
        c->m_registryIndex = out;
        m_components[out++] = c;
    }
    m_components.resize(out);
    m_holes = 0;
}

}  // namespace engine
