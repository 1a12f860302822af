#pragma once

namespace cardmath {

// The demo scene: every widget kind, world sprites (one mirrored, one on a tween), fills,
// Korean and Chinese text with a colour tag, a raw image refreshed every frame and a sound.
// It proves the drawing, input and audio pipeline end to end.
class DemoUi {
public:
    // Builds the scene in the current engine.
    static void Build();
    // Holds the second button down (screenshots show its pressed state); call after the
    // first frame has laid the canvas out.
    static void HoldButton();
};

}  // namespace cardmath
