/*
 * Keeps the table from build index to scene name and builder, and passes load requests to the
 * running Engine. Nothing here performs the switch: a load checks the index, then the engine, and
 * leaves a request. The asynchronous form also hands the engine an operation that the caller gets
 * back. Loads by name are turned into an index and follow the same path.
 */
#include "SceneManager.h"

#include <map>

#include "Engine.h"
#include "Log.h"

namespace engine {

namespace {
struct Entry {
    std::string name;
    SceneManager::Builder builder;
};
// Created on first use, so scenes can be registered even from static initialisers.
std::map<int, Entry>& Registry() {
    static std::map<int, Entry> registry;
    return registry;
}
int g_asyncFrames = 3;

// Walks in build index order, so of two scenes with the same name the lower index wins. Returns -1
// when none matches.
int IndexOf(std::string_view name) {
    for (const auto& [index, entry] : Registry())
        if (entry.name == name)
            return index;
    return -1;
}

Engine* RequireEngine() {
    Engine* engine = Engine::Current();
    if (!engine)
        Log::Error("SceneManager: no engine is running");
    return engine;
}
}  // namespace

void SceneManager::AddScene(int buildIndex, std::string name, Builder builder) {
    Registry()[buildIndex] = Entry{std::move(name), std::move(builder)};
}

void SceneManager::ClearScenes() {
    Registry().clear();
}

int SceneManager::sceneCountInBuildSettings() {
    // Counts entries, not the highest index: scenes 0 and 5 give 2.
    return static_cast<int>(Registry().size());
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    auto it = Registry().find(buildIndex);
    // An unknown index gives the default Scene, whose index of -1 makes isValid() false.
    return it == Registry().end() ? Scene{} : Scene{buildIndex, it->second.name};
}

Scene SceneManager::GetActiveScene() {
    // Does not use RequireEngine, so asking without an engine returns an invalid scene and logs
    // nothing.
    Engine* engine = Engine::Current();
    return engine ? engine->activeScene() : Scene{};
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!Registry().count(buildIndex)) {
        Log::Error("SceneManager: no scene with build index ", buildIndex);
        return false;
    }
    Engine* engine = RequireEngine();
    if (!engine)
        return false;
    engine->RequestScene(buildIndex, nullptr);
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("SceneManager: no scene named '", name, "'");
        return false;
    }
    return LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!Registry().count(buildIndex)) {
        Log::Error("SceneManager: no scene with build index ", buildIndex);
        return nullptr;
    }
    Engine* engine = RequireEngine();
    if (!engine)
        return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    engine->RequestScene(buildIndex, operation);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("SceneManager: no scene named '", name, "'");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

void SceneManager::set_asyncLoadFrames(int frames) {
    // Values below 1 are raised to 1, so 0 and -2 both store 1.
    g_asyncFrames = frames < 1 ? 1 : frames;
}
int SceneManager::asyncLoadFrames() {
    return g_asyncFrames;
}

Event<Scene>& SceneManager::sceneLoaded() {
    // One event serves the whole process; ClearScenes leaves its listeners in place.
    static Event<Scene> event;
    return event;
}

const SceneManager::Builder* SceneManager::FindBuilder(int buildIndex) {
    auto it = Registry().find(buildIndex);
    // Points into the map. Adding other scenes does not move the entry, but ClearScenes leaves the
    // pointer dangling, and registering the same index again changes the builder behind it.
    return it == Registry().end() ? nullptr : &it->second.builder;
}

}  // namespace engine
