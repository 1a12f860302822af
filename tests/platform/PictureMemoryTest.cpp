#include <gtest/gtest.h>

#include "ContentPictureLoad.h"

namespace cardmath::sdl {
namespace {

// Every picture of the content drawn over a session (the engine's picture cache never
// releases them) stays within what a tablet can spare: textures past the budget are let go.
TEST(PictureMemory, EveryContentPictureFitsTheBudget) {
    ExpectEveryContentPictureWithinBudget(Display::Headless);
}

}  // namespace
}  // namespace cardmath::sdl
