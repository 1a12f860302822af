#pragma once

#include "engine/Rect.h"
#include "engine/Vector.h"

namespace cardmath {

// The play scene's fixed numbers for one orientation, in canvas reference units. Portrait is
// 768 x 1024; landscape is 1024 x 768 with the desk simulator's side panel on the right.
struct PlaySceneLayout {
    engine::Vec2 reference;     // the canvas's reference resolution
    float deskWidth = 0;        // landscape side panel (0: the portrait drawer)
    float drawerHeight = 0;     // portrait drawer when open
    engine::Vec2 drawerHandle;  // the tab that opens and closes it, on its top right edge
    engine::Vec2 ringCenter;    // in the play area, from its centre
    float ringSize = 0;
    engine::Vec2 promptCenter;  // the clear-the-pad prompt
    engine::Vec2 promptSize;
    float countersDepth = 150;  // the top bar's counters with the caption under them

    // The part of a play area of this size (from its centre, y up) that the top bar and the
    // open portrait drawer with its handle leave free.
    engine::Rect FreeRoom(engine::Vec2 playArea) const;

    static PlaySceneLayout For(bool isShuPing, bool withDesk);
};

}  // namespace cardmath
