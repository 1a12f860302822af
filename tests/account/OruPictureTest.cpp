/*
 * Saves small generated pictures as PNG and JPEG, loads them again and compares the pixels, both
 * with and without an image codec installed. The codec is global state: a test that needs one
 * installs it, and the teardown removes it so the next test starts without. Saves with message
 * callbacks are checked right after the call, while the Async saves need FinishJobs() before their
 * files are read.
 */
#include "account/OruAssetManager.h"
#include "engine/BackgroundWorker.h"
#include "engine/ImageCodec.h"
#include "engine/Texture2D.h"
#include "harness/Harness.h"
#include "sdl/SdlImageCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Nodo::OruAssetManager;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Left half red, right half half-transparent blue, a green pixel at the top-left.
engine::Texture2D Picture(int width, int height) {
    engine::Texture2D picture(width, height);
    auto& p = picture.mutablePixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixels are stored row by row with four bytes each. In a picture 8 wide, x = 2, y = 1
            // gives (8 + 2) * 4 = 40.
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            const bool left = x < width / 2;
            p[i] = left ? 220 : 20;
            p[i + 1] = 30;
            p[i + 2] = left ? 40 : 230;
            p[i + 3] = left ? 255 : 128;
        }
    }
    // Only the colour bytes of the first pixel change. Its alpha stays at the 255 set in the loop.
    p[0] = 0;
    p[1] = 255;
    p[2] = 0;
    picture.Apply();
    return picture;
}

class OruPictureTest : public ::testing::Test {
protected:
    void TearDown() override { engine::ImageCodec::Install(nullptr); }

    void FinishJobs() {
        // Waiting first ends the background work, and the frames then let the main loop handle
        // what was finished.
        engine::BackgroundWorker::WaitIdle();
        h.Frames(2);
    }

    harness::Harness h;
    engine::LifeAnchor owner;
    std::string root = OruAssetManager::LocalRoot();
    std::vector<std::string> said;
    OruAssetManager::MessageCallback note(const std::string& kind) {
        // The prefix is captured by value because the callback can outlive this call, and it tells
        // success from failure in the shared list.
        return engine::Bind(owner,
                            [this, kind](const std::string& m) { said.push_back(kind + m); });
    }
};

TEST_F(OruPictureTest, WithoutACodecSavingSaysSoAndLoadingGivesNone) {
    OruAssetManager::SaveTextureToLocalJPG(root + "p/a.jpg", Picture(4, 4), note("err:"),
                                           note("ok:"));
    EXPECT_EQ(said, (std::vector<std::string>{"err:no image codec"}));
    // The file really exists, so the null result below comes from the absent codec and not from a
    // missing file.
    std::ofstream(root + "a.png") << "x";
    EXPECT_EQ(OruAssetManager::GetTextureRGBA32FormLocal(root + "a.png"), nullptr);
}

TEST_F(OruPictureTest, PngKeepsEveryPixelAndJpegKeepsTheColours) {
    engine::ImageCodec::Install(std::make_unique<cardmath::sdl::SdlImageCodec>());
    const engine::Texture2D picture = Picture(8, 4);
    OruAssetManager::SaveImagePNGAsync(root + "p/pic.png", picture);
    FinishJobs();
    auto back = OruAssetManager::GetTextureRGBA32FormLocal(root + "p/pic.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 8);
    EXPECT_EQ(back->height(), 4);
    // PNG is lossless, so all bytes have to match, including the half-transparent alpha of 128.
    EXPECT_EQ(back->pixels(), picture.pixels());
    auto opaque = OruAssetManager::GetTextureRGB24FormLocal(root + "p/pic.png");
    ASSERT_NE(opaque, nullptr);
    // Every fourth byte is alpha, which the RGB24 load reports as 255. The colours stay as saved
    // and are not darkened by the lost transparency.
    for (std::size_t i = 0; i < picture.pixels().size(); ++i)
        EXPECT_EQ(opaque->pixels()[i], i % 4 == 3 ? 255 : picture.pixels()[i]) << i;

    // JPEG is lossy, so a larger picture is used to get sample points well inside each half.
    const engine::Texture2D large = Picture(32, 32);
    OruAssetManager::SaveTextureToLocalJPG(root + "p/pic.jpg", large, note("err:"), note("ok:"));
    EXPECT_EQ(said, (std::vector<std::string>{"ok:Write tex finish"}));
    // FF D8 is the marker that starts every JPEG stream, so this proves the format without
    // decoding.
    EXPECT_EQ(ReadFile(root + "p/pic.jpg").substr(0, 2), "\xFF\xD8");
    auto jpeg = OruAssetManager::GetTextureRGB24FormLocal(root + "p/pic.jpg");
    ASSERT_NE(jpeg, nullptr);
    ASSERT_EQ(jpeg->width(), 32);
    // Away from the edge between the halves, each keeps its colour closely.
    for (const auto& [x, expected] :
         {std::pair{4, std::array{220, 30, 40}}, std::pair{28, std::array{20, 30, 230}}}) {
        // Row 16 is far from the green corner pixel, and columns 4 and 28 are each at least 11
        // pixels from the colour edge at 16. For x = 4 the index is (512 + 4) * 4 = 2064.
        const std::size_t i = (16u * 32 + x) * 4;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(jpeg->pixels()[i + c], expected[c], 16) << x << " " << c;
    }

    OruAssetManager::SaveImageJPGAsync(root + "p/async.jpg", large);
    FinishJobs();
    EXPECT_EQ(ReadFile(root + "p/async.jpg").substr(0, 2), "\xFF\xD8");
    // With a codec installed, unreadable content and a missing file both end in a null picture.
    std::ofstream(root + "p/text.png") << "no picture";
    EXPECT_EQ(OruAssetManager::GetTextureRGBA32FormLocal(root + "p/text.png"), nullptr);
    EXPECT_EQ(OruAssetManager::GetTextureRGBA32FormLocal(root + "p/none.png"), nullptr);
}

}  // namespace
