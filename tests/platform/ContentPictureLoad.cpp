/*
 * Collects the PNG pictures under the Images folder of each resource root, loads them one by one
 * through a single TextureStore, and then checks the bytes the store still holds and the resident
 * memory of the process. The order matters: both figures are taken after the last picture, while
 * store and window are still alive.
 */
#include "ContentPictureLoad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ResourceRoots.h"
#include "sdl/TextureStore.h"

namespace cardmath::sdl {

namespace {

namespace fs = std::filesystem;

// Reads the VmRSS entry, given in kB, and divides by 1024. The result is 0 when the entry cannot
// be read.
long ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
        // Drops the rest of the line, so the next read starts at a key.
        status.ignore(1 << 12, '\n');
    }
    return kb / 1024;
}

}  // namespace

void ExpectEveryContentPictureWithinBudget(Display display) {
    std::vector<std::string> paths;
    for (const auto& root : engine::ResourceRoots::Get()) {
        std::error_code ec;
        if (!fs::is_directory(root / "Images", ec))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / "Images", ec)) {
            if (entry.path().extension() != ".png")
                continue;
            fs::path rel = fs::relative(entry.path(), root);
            // The store is asked by path relative to the root, without extension: "Images/a/b.png"
            // becomes "Images/a/b".
            paths.push_back(rel.replace_extension().string());
        }
    }
    if (paths.size() < 50)
        GTEST_SKIP() << "generated pictures are not there (run scripts/setup)";

    SdlWindow window;
    ASSERT_TRUE(window.Open({.display = display}));
    ASSERT_EQ(window.display(), display);
    TextureStore store(window.renderer(), MissingPicture::Magenta);
    for (const auto& path : paths) {
        EXPECT_FALSE(store.Get(path).placeholder) << path;
        // Ends the frame after each picture, so no two are requested within the same one.
        store.EndFrame();
    }
    EXPECT_LE(store.pictureBytes(), TextureStore::kDefaultBudget);
    const long rss = ResidentMegabytes();
    ::testing::Test::RecordProperty("resident_megabytes", static_cast<int>(rss));
    std::printf("%s: %zu pictures, %zu MB of pixels, resident %ld MB\n",
                display == Display::Window ? "window" : "headless", paths.size(),
                store.pictureBytes() >> 20, rss);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Sanitizer shadow memory and quarantine inflate the figure; the budget is for real builds.
    EXPECT_LT(store.pictureBytes() >> 20, 200u);
#else
    EXPECT_LT(rss, 200);
#endif
}

}  // namespace cardmath::sdl
