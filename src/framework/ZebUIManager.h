#pragma once

#include <any>
#include <memory>
#include <string>

#include "ZebManager.h"
#include "ZebUIType.h"
#include "engine/Callback.h"
#include "engine/Ref.h"

namespace cardmath {

// Called with the new panel, or with null when its template could not be loaded.
using ZebUICallback = engine::Callback<void(engine::GameObject*, const std::any&)>;

// Cancels a panel that has not arrived yet: it is then never created.
class ZebUIRequest {
public:
    void Cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

private:
    bool m_cancelled = false;
};

// Creates pop-up panels from templates under the four layers of the scene's canvas
// ("Hud", "UI/Normal", "UI/Cover", "UI/Overlay"). Creation always completes in a later frame.
class ZebUIManager : public ZebManagerOf<ZebUIManager, ZebInstancePolicy::KeepFirst> {
public:
    static constexpr const char* className = "ZebUIManager";
    static constexpr const char* NAME_DESTROYED = "__destroyed__";

    // The layer object of the current scene, or null (also for values outside 1..4).
    engine::GameObject* GetUIRoot(ZebUIType uiType);
    engine::GameObject* GetUIRoot(int uiType) { return GetUIRoot(static_cast<ZebUIType>(uiType)); }

    // Copies the template at path (an extension is allowed) under parent, names the copy after
    // the path's last part and hands it to callback with args. A parent or a callback owner
    // gone before the template arrives, or a cancelled request, creates nothing. A missing
    // template is logged and answered with null.
    std::shared_ptr<ZebUIRequest> CreateUIAsync(const std::string& path, engine::GameObject* parent,
                                                ZebUICallback callback, std::any args = {});

    static void DestroyUI(engine::GameObject* object);

    // Makes the canvas layers a scene's panels go to, under canvas (named "Canvas").
    static void CreateLayers(engine::GameObject* canvas);

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> m_root;
    engine::Ref<engine::GameObject> m_layers[4];
};

}  // namespace cardmath
