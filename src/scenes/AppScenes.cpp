/*
 * Keeps the launch options for the whole process and connects scene indexes and prefab paths to
 * the functions that build them. SetOptions stores the options and passes a reduced set on to the
 * play scene. Register hands the engine a callback for each scene and prefab, and UsePadCameraFor
 * reads the same stored options to put a camera on the shared pad.
 */
#include "scenes/AppScenes.h"

#include "account/AccountPanels.h"
#include "content/MyLevelDataMgr.h"
#include "courses/ButtonSoundController.h"
#include "courses/GameController.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "platform/camera/VirtualPadCamera.h"
#include "scenes/HelpScene.h"
#include "scenes/HomeworkLevel.h"
#include "scenes/LevelMap.h"
#include "scenes/MainMenu.h"
#include "scenes/PlayScene.h"
#include "scenes/RestPromptCanvas.h"
#include "scenes/StartScene.h"

namespace cardmath {

namespace {

// The function-local static is built at the first call, so the options exist with their defaults
// even before SetOptions has run.
AppScenes::Options& Stored() {
    static AppScenes::Options options;
    return options;
}

// The audio source goes on before T, so it is already on the object when T is added.
template <class T>
engine::GameObject* Holder(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<T>();
    return go;
}

}  // namespace

void AppScenes::SetOptions(Options options) {
    Stored() = std::move(options);
    PlayScene::Options play;
    // Read from Stored(), because the parameter has just been moved from. The pad itself is shared
    // with the play scene, not copied.
    play.pad = Stored().pad;
    play.deskSimulator = Stored().deskSimulator;
    play.autoplay = Stored().autoplay ? PlayScene::Autoplay::Right : PlayScene::Autoplay::Off;
    PlayScene::SetOptions(play);
}

const AppScenes::Options& AppScenes::options() {
    return Stored();
}

void AppScenes::Register() {
    engine::SceneManager::AddScene(kStart, kStartName, [] { StartScene::Build(); });
    engine::SceneManager::AddScene(kMainMenu, kMainMenuName, [] { MainMenuScene::Build(); });
    engine::SceneManager::AddScene(kLevelMap, kLevelMapName, [] { LevelMapScene::Build(); });
    PlayScene::Register();
    // The map greets a child coming from the menu and cheers one coming back from a level.
    engine::SceneManager::AddScene(kPlay, PlayScene::kName, [] {
        // Cleared at each load of the play scene, before it is built, so a later return to the map
        // counts as coming from a level.
        GameController::instance().isFromMainMenuToLevelScene = false;
        PlayScene::Build();
    });
    engine::SceneManager::AddScene(kHelp, kHelpName, [] { HelpButtonsToggle::Build(); });

    engine::Resources::RegisterPrefab("Prefabs/ButtonSoundController", [](engine::GameObject* p) {
        return Holder<ButtonSoundController>("ButtonSoundController", p);
    });
    engine::Resources::RegisterPrefab("Prefabs/MyLevelDataMgr", [](engine::GameObject* p) {
        return engine::GameObject::Create("MyLevelDataMgr", p)
            ->AddComponent<MyLevelDataMgr>()
            ->gameObject();
    });
    engine::Resources::RegisterPrefab("Prefabs/RestPromptCanvas", [](engine::GameObject* p) {
        return RestPromptCanvas::Create(p);
    });
    AccountPanels::Register();
    HomeworkLevel::Install();
}

void AppScenes::UsePadCameraFor(bool portrait) {
    const Options& options = Stored();
    engine::Engine* engine = engine::Engine::Current();
    if (!options.pad || !engine)
        return;
    // Each call makes a new camera on the same pad; the stored pointer keeps the pad alive when
    // cameras are exchanged.
    engine->SetCamera(
        std::make_unique<VirtualPadCamera>(VirtualPadCamera::ModesFor(portrait), options.pad));
}

}  // namespace cardmath
