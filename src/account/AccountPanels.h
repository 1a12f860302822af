#pragma once

namespace cardmath {

// Registers the account screens' templates (login panel and alert dialog in both
// orientations, the report and homework calendars and their tables) with the engine's prefabs.
struct AccountPanels {
    static void Register();
    static void Unregister();
};

}  // namespace cardmath
