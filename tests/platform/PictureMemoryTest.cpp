#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ResourceRoots.h"
#include "sdl/SdlWindow.h"
#include "sdl/TextureStore.h"

namespace cardmath::sdl {
namespace {

namespace fs = std::filesystem;

long ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 12, '\n');
    }
    return kb / 1024;
}

// Every picture of the content loaded at once (as a long session ends up with, since the
// picture cache never releases) stays within what a tablet can spare.
TEST(PictureMemory, EveryContentPictureFitsTheBudget) {
    std::vector<std::string> paths;
    for (const auto& root : engine::ResourceRoots::Get()) {
        std::error_code ec;
        if (!fs::is_directory(root / "Images", ec))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / "Images", ec)) {
            if (entry.path().extension() != ".png")
                continue;
            fs::path rel = fs::relative(entry.path(), root);
            paths.push_back(rel.replace_extension().string());
        }
    }
    if (paths.size() < 50)
        GTEST_SKIP() << "generated pictures are not there (run scripts/setup)";

    SdlWindow window;
    ASSERT_TRUE(window.Open({.display = Display::Headless}));
    TextureStore store(window.renderer(), MissingPicture::Magenta);
    for (const auto& path : paths)
        EXPECT_FALSE(store.Get(path).placeholder) << path;
    const long rss = ResidentMegabytes();
    RecordProperty("pictures", static_cast<int>(paths.size()));
    RecordProperty("pixel_megabytes", static_cast<int>(store.pictureBytes() >> 20));
    RecordProperty("resident_megabytes", static_cast<int>(rss));
    std::printf("%zu pictures, %zu MB of pixels, resident %ld MB\n", paths.size(),
                store.pictureBytes() >> 20, rss);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Sanitizer shadow memory and quarantine inflate the figure; the budget is for real builds.
    EXPECT_LT(store.pictureBytes() >> 20, 200u);
#else
    EXPECT_LT(rss, 200);
#endif
}

}  // namespace
}  // namespace cardmath::sdl
