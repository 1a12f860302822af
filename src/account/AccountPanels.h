#pragma once

namespace cardmath {

// Registers the account screens' templates ("UI/Panels/LoginPanel", "LoginPanelL",
// "AlertDialog", "AlertDialogL") with the engine's prefabs.
struct AccountPanels {
    static void Register();
    static void Unregister();
};

}  // namespace cardmath
