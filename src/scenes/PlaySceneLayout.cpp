#include "scenes/PlaySceneLayout.h"

namespace cardmath {

PlaySceneLayout PlaySceneLayout::For(bool isShuPing, bool withDesk) {
    PlaySceneLayout layout;
    if (isShuPing) {
        layout.reference = {768, 1024};
        layout.drawerHeight = withDesk ? 430 : 0;
        layout.ringCenter = {0, 270};
        layout.ringSize = 190;
        layout.promptCenter = {0, -300};
        layout.promptSize = {560, 96};
    } else {
        layout.reference = {1024, 768};
        layout.deskWidth = withDesk ? 330 : 0;
        layout.ringCenter = {0, 190};
        layout.ringSize = 170;
        layout.promptCenter = {0, -250};
        layout.promptSize = {520, 90};
    }
    return layout;
}

}  // namespace cardmath
