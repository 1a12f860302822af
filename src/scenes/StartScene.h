#pragma once

namespace cardmath {

// The start scene (build index 0): orientation, privacy terms, language, calibration with
// the card "2" and the loader that leads to the main menu.
struct StartScene {
    static void Build();
};

}  // namespace cardmath
