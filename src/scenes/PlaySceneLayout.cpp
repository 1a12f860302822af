#include "scenes/PlaySceneLayout.h"

namespace cardmath {

PlaySceneLayout PlaySceneLayout::For(bool isShuPing, bool withDesk) {
    // Things fill the screen from the top and the answer cartoon stands at the bottom, so
    // the ring and its arc of cards sit low, clear of the first rows of things.
    PlaySceneLayout layout;
    if (isShuPing) {
        layout.reference = {768, 1024};
        layout.drawerHeight = withDesk ? 330 : 0;
        layout.drawerHandle = withDesk ? engine::Vec2{240, 64} : engine::Vec2{};
        layout.ringCenter = withDesk ? engine::Vec2{0, 90} : engine::Vec2{0, -230};
        layout.ringSize = withDesk ? 150 : 190;
        layout.promptCenter = {0, 330};
        layout.promptSize = {560, 96};
    } else {
        layout.reference = {1024, 768};
        layout.deskWidth = withDesk ? 330 : 0;
        layout.ringCenter = {0, -120};
        layout.ringSize = 170;
        layout.promptCenter = {0, 230};
        layout.promptSize = {520, 90};
    }
    return layout;
}

engine::Rect PlaySceneLayout::FreeRoom(engine::Vec2 playArea) const {
    const float top = playArea.y * 0.5f - countersDepth;
    const float bottom = -playArea.y * 0.5f + drawerHeight + drawerHandle.y;
    return {-playArea.x * 0.5f, bottom, playArea.x, top - bottom};
}

}  // namespace cardmath
