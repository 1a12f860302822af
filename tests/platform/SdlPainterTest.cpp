/*
 * Draws sprites, partial fills, images and outlines through SdlPainter on a headless window and
 * compares single pixels with the expected colours. The fixture gives each test a white surface
 * and a two-tone picture whose red and blue halves reveal mirroring, turning and cropping. Drawing
 * and reading back use the same renderer, and nothing is presented in between.
 */
#include "sdl/SdlPainter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl/FontLibrary.h"
#include "sdl/SdlPtr.h"
#include "sdl/SdlWindow.h"

namespace cardmath::sdl {
namespace {

class Painter : public ::testing::Test {
protected:
    // The window comes first because the renderer it owns is needed by everything after it; the
    // painter comes last of the three because it is built from the texture store and the text
    // painter.
    void SetUp() override {
        ASSERT_TRUE(m_window.Open({.display = Display::Headless}));
        m_r = m_window.renderer();
        m_textures = std::make_unique<TextureStore>(m_r, MissingPicture::Magenta);
        m_text = std::make_unique<TextPainter>(m_r, m_fonts);
        m_painter = std::make_unique<SdlPainter>(m_r, *m_textures, *m_text);
        m_painter->Clear({1, 1, 1, 1});
        // A 2x1 picture: red on the left, blue on the right.
        m_twoToneTexture.reset(
            SDL_CreateTexture(m_r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2, 1));
        m_twoTone = m_twoToneTexture.get();
        // Two RGBA pixels of four bytes each, which is also the 8-byte pitch passed below.
        const Uint8 px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
        SDL_UpdateTexture(m_twoTone, nullptr, px, 8);
    }

    std::array<int, 3> At(int x, int y) {
        // If the read fails the pixel stays zero and comes back as black, which differs from the
        // white background.
        Uint8 px[4] = {};
        SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(m_r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
        return {px[0], px[1], px[2]};
    }

    static constexpr std::array<int, 3> kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255};

    // Members are destroyed in reverse order, so the textures and painters below go before the
    // window whose renderer they use.
    SdlWindow m_window;
    SDL_Renderer* m_r = nullptr;
    FontLibrary m_fonts;
    std::unique_ptr<TextureStore> m_textures;
    std::unique_ptr<TextPainter> m_text;
    std::unique_ptr<SdlPainter> m_painter;
    SdlPtr<SDL_Texture> m_twoToneTexture;
    SDL_Texture* m_twoTone = nullptr;
};

SpritePlacement Centred(float cx, float cy, float w, float h, float degrees = 0,
                        bool mirrorX = false) {
    // The pivot is the centre of the rectangle: Centred(100, 100, 100, 40) has its top-left corner
    // at (50, 80) and turns about (100, 100).
    return {{cx - w / 2, cy - h / 2, w, h}, cx, cy, degrees, mirrorX, false};
}

TEST_F(Painter, SpritesMirrorRotateAndTint) {
    m_painter->DrawSprite(m_twoTone, Centred(100, 100, 100, 40), {});
    m_painter->DrawSprite(m_twoTone, Centred(300, 100, 100, 40, 0, true), {});
    // A quarter turn clockwise puts the left (red) half on top.
    m_painter->DrawSprite(m_twoTone, Centred(500, 100, 100, 40, 90), {});
    // The tint multiplies each channel: cyan turns red (255, 0, 0) into black and leaves blue as
    // it is.
    m_painter->DrawSprite(m_twoTone, Centred(100, 300, 100, 40), {0, 1, 1, 1});
    m_painter->DrawSprite(m_twoTone, Centred(300, 300, 100, 40), {1, 1, 1, 0});
    // A plain colour turned about its top-left corner: a quarter turn hangs it to the left.
    m_painter->DrawSprite(nullptr, {{600, 300, 100, 20}, 600, 300, 90}, {0, 0, 1, 1});

    EXPECT_EQ(At(70, 100), kRed);
    EXPECT_EQ(At(130, 100), kBlue);
    EXPECT_EQ(At(270, 100), kBlue);  // mirrored
    EXPECT_EQ(At(330, 100), kRed);
    EXPECT_EQ(At(500, 70), kRed);  // rotated
    EXPECT_EQ(At(500, 130), kBlue);
    // The turned sprite covers x 480..520 and y 50..150. This point would lie inside it without
    // the turn.
    EXPECT_EQ(At(540, 100), kWhite);
    EXPECT_EQ(At(70, 300), (std::array<int, 3>{0, 0, 0}));  // red tinted cyan
    EXPECT_EQ(At(130, 300), kBlue);
    EXPECT_EQ(At(300, 300), kWhite);  // fully transparent
    // Turned about (600, 300), the 100 x 20 bar covers x 580..600 and y 300..400; the next point
    // lies only in the unturned bar.
    EXPECT_EQ(At(590, 350), kBlue);
    EXPECT_EQ(At(650, 310), kWhite);
}

TEST_F(Painter, FillsCoverTheirShare) {
    PixelRect pie{100, 100, 200, 200};  // centre (200, 200)
    m_painter->DrawRadialFill(nullptr, pie, {1, 0, 0, 1}, 0.3f, FillOrigin::Top,
                              FillDirection::Clockwise);
    EXPECT_EQ(At(230, 130), kRed);    // just right of twelve o'clock
    EXPECT_EQ(At(280, 220), kRed);    // just below three o'clock (30 % reaches 108 degrees)
    EXPECT_EQ(At(240, 290), kWhite);  // five o'clock: beyond 30 %
    EXPECT_EQ(At(150, 150), kWhite);  // the top-left quarter comes last
    // The left half of the picture is its red half.
    m_painter->DrawLinearFill(m_twoTone, {400, 100, 200, 50}, {}, 0.5f, FillEdge::Left);
    EXPECT_EQ(At(450, 125), kRed);
    EXPECT_EQ(At(560, 125), kWhite);
    m_painter->DrawLinearFill(m_twoTone, {400, 160, 200, 30}, {}, 0.5f, FillEdge::Right);
    EXPECT_EQ(At(560, 175), kBlue);
    EXPECT_EQ(At(450, 175), kWhite);
    // A quarter of 200 is 50, so the fill covers x 550..600.
    m_painter->DrawLinearFill(nullptr, {400, 200, 200, 50}, {0, 0, 1, 1}, 0.25f, FillEdge::Right);
    EXPECT_EQ(At(580, 225), kBlue);
    EXPECT_EQ(At(520, 225), kWhite);
    // 30 % of the height of 100, measured from the bottom, covers y 370..400.
    m_painter->DrawLinearFill(nullptr, {400, 300, 50, 100}, {0, 0, 1, 1}, 0.3f, FillEdge::Bottom);
    EXPECT_EQ(At(425, 390), kBlue);
    EXPECT_EQ(At(425, 360), kWhite);
}

TEST_F(Painter, ImagesAndOutlines) {
    m_painter->DrawImage(nullptr, {10, 10, 50, 50}, {0, 0, 1, 1});
    m_painter->DrawImage(m_textures->Get("no/such/picture").texture(), {100, 10, 50, 50}, {});
    m_painter->DrawOutline({200, 10, 50, 50}, {1, 0, 0, 1}, 3);
    EXPECT_EQ(At(30, 30), kBlue);
    EXPECT_EQ(At(120, 30), (std::array<int, 3>{255, 0, 255}));
    // One pixel in from the left side is within the 3-pixel border; the next point shows that the
    // inside stays unfilled.
    EXPECT_EQ(At(201, 30), kRed);
    EXPECT_EQ(At(225, 30), kWhite);
}

}  // namespace
}  // namespace cardmath::sdl
