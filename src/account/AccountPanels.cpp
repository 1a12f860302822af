/*
 * Binds the prefab paths of the account screens to the functions that build them, so that a panel
 * can be made from its path alone. One path table serves both registering and unregistering.
 */
#include "account/AccountPanels.h"

#include "account/LoginPanel.h"
#include "account/OruAlertDialog.h"
#include "account/PimTableHomeworkUI.h"
#include "account/PimTableUI.h"
#include "account/ReportPanel.h"
#include "account/ReportPanelHomeWork.h"
#include "engine/Resources.h"
#include "shell/GameInfoSet.h"

namespace cardmath {

namespace {
// Register picks entries by position and Unregister walks the whole table. Moving an entry ties
// its path to another builder, and a new one needs its own RegisterPrefab call.
constexpr const char* kPaths[] = {"UI/Panels/LoginPanel",          "UI/Panels/LoginPanelL",
                                  "UI/Panels/AlertDialog",         "UI/Panels/AlertDialogL",
                                  "UI/Panels/ReportPanel",         "UI/Panels/TableUI",
                                  "UI/Panels/ReportPanelHomework", "UI/Panels/TableUIHomework"};
}

void AccountPanels::Register() {
    using engine::GameObject;
    // The login panel and the dialog have one path for each orientation, with the flag fixed: true
    // for the plain path, false for the one ending in L.
    engine::Resources::RegisterPrefab(kPaths[0],
                                      [](GameObject* p) { return LoginPanel::Build(p, true); });
    engine::Resources::RegisterPrefab(kPaths[1],
                                      [](GameObject* p) { return LoginPanel::Build(p, false); });
    engine::Resources::RegisterPrefab(kPaths[2],
                                      [](GameObject* p) { return OruAlertDialog::Build(p, true); });
    engine::Resources::RegisterPrefab(
        kPaths[3], [](GameObject* p) { return OruAlertDialog::Build(p, false); });
    // The calendars and tables follow the orientation the app runs in.
    engine::Resources::RegisterPrefab(
        kPaths[4], [](GameObject* p) { return ReportPanel::Build(p, GameInfoSet::isShuPing); });
    // The orientation flag is read when the lambda runs, not at registration, so a change made
    // after Register still reaches the next panel built.
    engine::Resources::RegisterPrefab(
        kPaths[5], [](GameObject* p) { return PimTableUI::Build(p, GameInfoSet::isShuPing); });
    engine::Resources::RegisterPrefab(kPaths[6], [](GameObject* p) {
        return ReportPanelHomeWork::Build(p, GameInfoSet::isShuPing);
    });
    engine::Resources::RegisterPrefab(kPaths[7], [](GameObject* p) {
        return PimTableHomeworkUI::Build(p, GameInfoSet::isShuPing);
    });
}

void AccountPanels::Unregister() {
    for (const char* path : kPaths)
        engine::Resources::UnregisterPrefab(path);
}

}  // namespace cardmath
