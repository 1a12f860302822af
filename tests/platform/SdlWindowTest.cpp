/*
 * Runs the window, font, text and texture code on a real SDL renderer with the headless display
 * and judges it by reading pixels back. A fixture opens a window for each test and clears it to
 * white, so that ink shows as dark or coloured pixels and an empty area counts zero. The text
 * tests draw through a painter that gets its faces from a font library; the picture tests point
 * the static resource roots at a temporary or missing folder and ask a texture store for pictures.
 * Painters, libraries and stores are locals that borrow the fixture's renderer, so they are gone
 * before the window closes.
 */
#include "sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "engine/LogCapture.h"
#include "engine/ResourceRoots.h"
#include "sdl/FontLibrary.h"
#include "sdl/SdlPtr.h"
#include "sdl/TextPainter.h"
#include "sdl/TextureStore.h"

namespace cardmath::sdl {
namespace {

class HeadlessWindow : public ::testing::Test {
protected:
    // If Open fails, the ASSERT ends SetUp and gtest skips the test body, so no test draws with a
    // null renderer.
    void SetUp() override {
        ASSERT_TRUE(m_window.Open({.display = Display::Headless}));
        m_r = m_window.renderer();
        SDL_SetRenderDrawColor(m_r, 255, 255, 255, 255);
        SDL_RenderClear(m_r);
    }

    // RGBA32 means the bytes r, g, b, a in memory on any machine, so they go into SDL_Color in
    // order. If the read fails, the expectation records it and the result is all zeros.
    SDL_Color PixelAt(int x, int y) {
        Uint8 px[4] = {};
        SDL_Rect one{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(m_r, &one, SDL_PIXELFORMAT_RGBA32, px, 4), 0);
        return {px[0], px[1], px[2], px[3]};
    }

    // Pixels in the rect darker than mid grey.
    int DarkPixels(SDL_Rect rect) {
        // Rows are packed, with a pitch of w * 4: a 300 x 60 rect takes 72000 bytes. Keep the rect
        // inside the window, because the buffer starts at zero and pixels left unread would count
        // as dark.
        std::vector<Uint8> px(rect.w * rect.h * 4);
        EXPECT_EQ(SDL_RenderReadPixels(m_r, &rect, SDL_PIXELFORMAT_RGBA32, px.data(), rect.w * 4),
                  0);
        // Each comparison adds 0 or 1. Red and green must both be under 128; black text on white
        // passes with 0 and 0.
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            n += px[i] < 128 && px[i + 1] < 128;
        return n;
    }

    SdlWindow m_window;
    // Borrowed from m_window and not freed here.
    SDL_Renderer* m_r = nullptr;
};

TEST_F(HeadlessWindow, OpensPortraitAndSwitchesOrientation) {
    // SetUp names no size or orientation, so 768 x 1024 portrait is what Open gives by default.
    EXPECT_EQ(m_window.display(), Display::Headless);
    EXPECT_EQ(m_window.width(), 768);
    EXPECT_EQ(m_window.height(), 1024);
    EXPECT_EQ(m_window.orientation(), Orientation::Portrait);
    m_window.SetOrientation(Orientation::Landscape);
    EXPECT_EQ(m_window.width(), 1024);
    EXPECT_EQ(m_window.height(), 768);
    EXPECT_EQ(m_window.orientation(), Orientation::Landscape);
    m_window.Resize(400, 300);
    EXPECT_EQ(m_window.width(), 400);
    EXPECT_GT(m_window.dpi(), 0);
}

TEST_F(HeadlessWindow, ScreenshotIsAPngOfWhatWasDrawn) {
    SDL_SetRenderDrawColor(m_r, 200, 30, 40, 255);
    // Covers x 100 to 149 and y 200 to 259, so the samples below at x = 99 and x = 150 lie one
    // pixel outside either edge and catch a shifted or stretched picture.
    SDL_Rect rect{100, 200, 50, 60};
    SDL_RenderFillRect(m_r, &rect);
    // The process id keeps test processes that run at the same time from writing the same file.
    auto path = std::filesystem::temp_directory_path() /
                ("cardmath-shot-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(m_window.SaveScreenshot(path.string()));
    SdlPtr<SDL_Surface> shot(IMG_Load(path.string().c_str()));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 768);
    EXPECT_EQ(shot->h, 1024);
    // IMG_Load picks a pixel format to suit the file; converting fixes it at four bytes in r, g,
    // b, a order, which the lambda below relies on.
    SdlPtr<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0));
    auto at = [&](int x, int y) {
        // Rows are stepped by pitch, since SDL may pad them. With a pitch of 3072 (768 * 4), pixel
        // (120, 230) starts at byte 230 * 3072 + 480 = 707040.
        const Uint8* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(120, 230), (std::array<int, 3>{200, 30, 40}));
    EXPECT_EQ(at(99, 230), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(at(150, 230), (std::array<int, 3>{255, 255, 255}));
    std::filesystem::remove(path);
    // A folder that does not exist must be reported by the return value.
    EXPECT_FALSE(m_window.SaveScreenshot("/nonexistent-dir/x.png"));
}

TEST_F(HeadlessWindow, DrawsKoreanAndChineseWithTheDefaultFont) {
    FontLibrary fonts;
    // Everything below needs a default font on the machine, so the test stops here without one.
    ASSERT_FALSE(fonts.defaultPath().empty());
    TextPainter painter(m_r, fonts);
    TextStyle style;
    style.size = 40;
    for (const char* text : {"가나다", "认数"}) {
        TTF_Font* font = fonts.Get("", 40);
        ASSERT_NE(font, nullptr);
        // Each glyph exists in the face (no tofu boxes).
        for (Uint32 code : {0xAC00u, 0xB098u, 0x8BA4u, 0x6570u}) {
            // All four code points are tried on both passes, whichever text is drawn: 가 and 나,
            // then 认 and 数.
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, code)) << std::hex << code;
        }
        auto size = painter.Measure(text, style, 0);
        EXPECT_GT(size.w, 40) << text;
        SDL_SetRenderDrawColor(m_r, 255, 255, 255, 255);
        SDL_RenderClear(m_r);
        painter.Draw(text, {10, 10, 300, 60}, style);
        EXPECT_GT(DarkPixels({10, 10, 300, 60}), 100) << text;
        // The text box ends at x = 310, so ink in this strip would mean that the text ran out of
        // its box.
        EXPECT_EQ(DarkPixels({320, 10, 100, 60}), 0) << text;
    }
    // Text that draws nothing (a zero-width space) leaves no mark, not a placeholder box.
    SDL_SetRenderDrawColor(m_r, 255, 255, 255, 255);
    SDL_RenderClear(m_r);
    painter.Draw("\u200b", {10, 10, 300, 60}, style);
    EXPECT_EQ(DarkPixels({0, 0, 400, 100}), 0);
    // A missing font falls back to the default face.
    EXPECT_EQ(fonts.Get("/no/such/font.ttf", 40), fonts.Get("", 40));
}

// Every size is the one face, read once: a text measured at one size measures the same after
// other sizes were used, and a missing font shares it too.
TEST_F(HeadlessWindow, AllSizesShareOneFace) {
    FontLibrary fonts;
    TextPainter painter(m_r, fonts);
    std::vector<int> widths;
    // 20 comes back after 64, so a size left over from the call before would show up as widths[3]
    // differing from widths[0].
    for (int size : {20, 40, 64, 20}) {
        TextStyle style;
        style.size = size;
        widths.push_back(painter.Measure("숫자 认数 123", style, 0).w);
        EXPECT_EQ(TTF_FontHeight(fonts.Get("", size)), TTF_FontHeight(fonts.Get("", size)));
    }
    EXPECT_EQ(widths[0], widths[3]);
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
    TTF_Font* at20 = fonts.Get("", 20);
    // Kept as a number because the next Get resizes this same font object: at20 then reports the
    // height for size 64, 3.2 times as large. A TTF_Font pointer from Get has the size of the
    // latest call, so ask again before using it.
    const int height20 = TTF_FontHeight(at20);
    EXPECT_EQ(fonts.Get("", 64), at20);
    EXPECT_GT(TTF_FontHeight(at20), height20 * 2);
    EXPECT_EQ(fonts.Get("/no/such/font.ttf", 30), at20);
    // Sizes 20, 40, 64 and 30 and a missing name have been asked for by now.
    EXPECT_EQ(fonts.openFaces(), 1u);
}

TEST_F(HeadlessWindow, CharactersAFontLacksComeFromTheDefaultFace) {
    FontLibrary fonts;
    TTF_Font* nanum = fonts.Get("NanumSquareRound", 40);
    // A name that is not found gives the default face, so an equal pointer means the font is not
    // installed. A face that has 认 (0x8BA4) itself would not exercise the fallback either.
    if (!nanum || nanum == fonts.Get("", 40) || TTF_GlyphIsProvided32(nanum, 0x8BA4))
        GTEST_SKIP() << "needs a Korean-only face (fonts-nanum)";
    TextPainter painter(m_r, fonts);
    TextStyle nanumStyle, defaultStyle;
    nanumStyle.font = "NanumSquareRound";
    nanumStyle.size = defaultStyle.size = 40;
    // A Chinese character alone: drawn exactly as the default face draws it.
    EXPECT_EQ(painter.Measure("认", nanumStyle, 0).w, painter.Measure("认", defaultStyle, 0).w);
    painter.Draw("认", {10, 10, 200, 80}, defaultStyle);
    // Counted before the wipe, since the second drawing lands on the same spot.
    const int inkDefault = DarkPixels({0, 0, 300, 120});
    SDL_SetRenderDrawColor(m_r, 255, 255, 255, 255);
    SDL_RenderClear(m_r);
    painter.Draw("认", {10, 10, 200, 80}, nanumStyle);
    EXPECT_GT(inkDefault, 100);
    // Allows 5 percent either way: 1000 dark pixels may become 950 to 1050.
    EXPECT_NEAR(DarkPixels({0, 0, 300, 120}), inkDefault, inkDefault / 20);
    // Mixed with Korean: both drawn, one after the other.
    SDL_SetRenderDrawColor(m_r, 255, 255, 255, 255);
    SDL_RenderClear(m_r);
    const int width = painter.Measure("가认", nanumStyle, 0).w;
    painter.Draw("가认", {10, 10, 300, 80}, nanumStyle);
    // Both characters are taken as about equally wide, so half the measured width parts them. For
    // a width of 80, 가 is looked for from x = 10 and 认 from x = 50.
    EXPECT_GT(DarkPixels({10, 0, width / 2, 120}), 100);
    EXPECT_GT(DarkPixels({10 + width / 2, 0, width / 2, 120}), 100);
}

TEST_F(HeadlessWindow, TextAlignsAndTakesTagColours) {
    FontLibrary fonts;
    TextPainter painter(m_r, fonts);
    TextStyle style;
    style.size = 48;
    style.hAlign = HAlign::Right;
    style.vAlign = VAlign::Bottom;
    painter.Draw("<color=#ff0000ff>1</color>", {0, 0, 400, 400}, style);
    // Right-bottom aligned: nothing in the left or top half, red ink near the corner.
    EXPECT_EQ(DarkPixels({0, 0, 200, 400}), 0);
    EXPECT_EQ(DarkPixels({0, 0, 400, 200}), 0);
    int red = 0;
    for (int y = 330; y < 400; ++y) {
        for (int x = 340; x < 400; ++x) {
            SDL_Color c = PixelAt(x, y);
            // Solid red passes; edge pixels blended with the white ground have more green and blue
            // and drop out. The scan covers 60 x 70 pixels in the corner of the 400 x 400 box.
            red += c.r > 200 && c.g < 80 && c.b < 80;
        }
    }
    EXPECT_GT(red, 20);
}

TEST_F(HeadlessWindow, MissingPictureDrawsAsAMagentaBox) {
    engine::ResourceRoots::Set({"/nonexistent-root"});
    TextureStore store(m_r, MissingPicture::Magenta);
    // Must exist before the first Get, or the warning counted below would be missed.
    engine::LogCapture capture;
    const auto& picture = store.Get("Images/Things/w999");
    EXPECT_TRUE(picture.placeholder);
    // The same address shows that the miss itself is remembered, so the second Get makes no new
    // entry.
    EXPECT_EQ(&store.Get("Images/Things/w999"), &picture);
    // Not looked for again.
    EXPECT_EQ(capture.Count("w999", engine::LogLevel::Warning), 1) << capture.Text();
    SDL_FRect dst{50, 50, 40, 40};
    SDL_RenderCopyF(m_r, picture.texture(), nullptr, &dst);
    SDL_Color c = PixelAt(70, 70);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 255);
    // The roots are static and would otherwise stay set for later tests in this process.
    engine::ResourceRoots::Reset();
}

TEST_F(HeadlessWindow, SmallDrawsUseASmallerCopyOfTheSamePicture) {
    // A 256 x 256 picture: left half red, right half blue.
    auto dir =
        std::filesystem::temp_directory_path() / ("cardmath-pics-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Images");
    SdlPtr<SDL_Surface> s(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Rect left{0, 0, 128, 256}, right{128, 0, 128, 256};
    SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s.get(), &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s.get(), (dir / "Images/half.png").c_str()), 0);
    engine::ResourceRoots::Set({dir});
    {
        // The inner scope ends the store before the roots are reset and the files removed.
        TextureStore store(m_r, MissingPicture::Magenta);
        SDL_Texture* full = store.Get("Images/half").texture();
        EXPECT_EQ(store.ForSize("Images/half", 200, 200), full);
        SDL_Texture* small = store.ForSize("Images/half", 64, 64);
        ASSERT_NE(small, full);
        // 60 x 50 is served by the 64 x 64 copy, so nearby sizes share a texture instead of each
        // making one.
        EXPECT_EQ(store.ForSize("Images/half", 60, 50), small);
        int w = 0, h = 0;
        SDL_QueryTexture(small, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 64);
        SDL_FRect dst{0, 0, 64, 64};
        SDL_RenderCopyF(m_r, small, nullptr, &dst);
        // The colours meet at x = 32 in the small copy; the samples at 10 and 54 keep clear of
        // pixels blended there.
        EXPECT_EQ(PixelAt(10, 30).r, 255);
        EXPECT_EQ(PixelAt(54, 30).b, 255);
        // A missing picture stays the placeholder at any size.
        EXPECT_EQ(store.ForSize("Images/none", 8, 8), store.placeholder().texture());
    }
    engine::ResourceRoots::Reset();
    std::filesystem::remove_all(dir);
}

TEST_F(HeadlessWindow, PicturesPastTheBudgetAreReleasedAndReadAgainWhenDrawn) {
    auto dir =
        std::filesystem::temp_directory_path() / ("cardmath-budget-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Images");
    for (auto [name, r, b] : {std::tuple{"red", 255, 0}, std::tuple{"blue", 0, 255}}) {
        SdlPtr<SDL_Surface> s(
            SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, r, 0, b, 255));
        ASSERT_EQ(IMG_SavePNG(s.get(), (dir / "Images" / (std::string(name) + ".png")).c_str()), 0);
    }
    engine::ResourceRoots::Set({dir});
    {
        // Room for one 256 x 256 picture (256 KB) only.
        TextureStore store(m_r, MissingPicture::Magenta, 300 << 10);
        // The budget of 300 << 10 is 307200 bytes. One picture takes 262144 and fits, two take
        // 524288 and do not.
        ASSERT_NE(store.Get("Images/red").texture(), nullptr);
        store.EndFrame();
        ASSERT_NE(store.Get("Images/blue").texture(), nullptr);
        EXPECT_EQ(store.pictureBytes(), 2u * 256 * 256 * 4);  // both in use this frame
        // The first call closes the frame that used blue, the second a frame that used nothing.
        // Being over budget is allowed while pictures are in use, so the size is checked after
        // both.
        store.EndFrame();
        store.EndFrame();
        EXPECT_EQ(store.pictureBytes(), 256u * 256 * 4);  // red, drawn longest ago, went
        // Drawn again, red is read from its file again and still red.
        SDL_FRect dst{0, 0, 16, 16};
        // The texture is fetched anew, as the one from the first Get was released.
        SDL_RenderCopyF(m_r, store.Get("Images/red").texture(), nullptr, &dst);
        EXPECT_EQ(PixelAt(8, 8).r, 255);
        // Red at 255 alone would also fit the magenta placeholder, so blue must be 0.
        EXPECT_EQ(PixelAt(8, 8).b, 0);
        EXPECT_FALSE(store.Get("Images/red").placeholder);
    }
    engine::ResourceRoots::Reset();
    std::filesystem::remove_all(dir);
}

TEST_F(HeadlessWindow, RawImageFollowsItsBufferVersion) {
    TextureStore store(m_r, MissingPicture::Magenta);
    std::vector<Uint8> px(4 * 4 * 4, 0);
    // Overwrites px in place, so the pointer passed to Raw stays the same and the last argument, 1
    // and then 2, is what marks the new content. The 16 before it is the row pitch, 4 pixels of 4
    // bytes.
    auto fill = [&](Uint8 r, Uint8 g, Uint8 b) {
        for (size_t i = 0; i < px.size(); i += 4)
            px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
    };
    SDL_FRect dst{0, 0, 16, 16};
    fill(0, 200, 0);
    SDL_RenderCopyF(m_r, store.Raw(1, 4, 4, px.data(), 16, 1), nullptr, &dst);
    EXPECT_EQ(PixelAt(8, 8).g, 200);
    fill(0, 0, 200);
    SDL_RenderCopyF(m_r, store.Raw(1, 4, 4, px.data(), 16, 2), nullptr, &dst);
    EXPECT_EQ(PixelAt(8, 8).b, 200);
    EXPECT_EQ(PixelAt(8, 8).g, 0);
}

}  // namespace
}  // namespace cardmath::sdl
