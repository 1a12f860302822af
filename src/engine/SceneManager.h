#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "AsyncOperation.h"
#include "Event.h"
#include "Scene.h"

namespace engine {

// The scene registry (by build index and by name) and scene loading. A load switches at the
// end of a frame: the old scene's objects are destroyed, persistent ones kept, then the new
// scene's builder creates its objects.
class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registers (or replaces) a scene; the builder creates its objects.
    static void AddScene(int buildIndex, std::string name, Builder builder);
    static void ClearScenes();
    static int sceneCountInBuildSettings();
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene GetActiveScene();

    // Switches at the end of the current frame; false (and a log line) for an unknown scene.
    static bool LoadScene(int buildIndex);
    static bool LoadScene(std::string_view name);
    // Loads over a few frames: progress rises to 0.9, then (when activation is allowed) the
    // switch happens at the end of a frame and the operation completes. Null if unknown.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // How many frames an asynchronous load takes before it can switch (default 3).
    static void set_asyncLoadFrames(int frames);
    static int asyncLoadFrames();

    // Runs after each switch, once the new scene is built.
    static Event<Scene>& sceneLoaded();

    // The builder of a registered scene, or null.
    static const Builder* FindBuilder(int buildIndex);
};

}  // namespace engine
