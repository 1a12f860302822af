#include "account/AccountPanels.h"

#include "account/LoginPanel.h"
#include "account/OruAlertDialog.h"
#include "engine/Resources.h"

namespace cardmath {

namespace {
constexpr const char* kPaths[] = {"UI/Panels/LoginPanel", "UI/Panels/LoginPanelL",
                                  "UI/Panels/AlertDialog", "UI/Panels/AlertDialogL"};
}

void AccountPanels::Register() {
    using engine::GameObject;
    engine::Resources::RegisterPrefab(kPaths[0],
                                      [](GameObject* p) { return LoginPanel::Build(p, true); });
    engine::Resources::RegisterPrefab(kPaths[1],
                                      [](GameObject* p) { return LoginPanel::Build(p, false); });
    engine::Resources::RegisterPrefab(kPaths[2],
                                      [](GameObject* p) { return OruAlertDialog::Build(p, true); });
    engine::Resources::RegisterPrefab(
        kPaths[3], [](GameObject* p) { return OruAlertDialog::Build(p, false); });
}

void AccountPanels::Unregister() {
    for (const char* path : kPaths)
        engine::Resources::UnregisterPrefab(path);
}

}  // namespace cardmath
