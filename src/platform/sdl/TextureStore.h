#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "SdlPtr.h"

namespace cardmath::sdl {

// What a missing picture draws as: magenta while developing, a quiet grey when shipped.
enum class MissingPicture { Magenta, Grey };

// Pictures by asset path and textures of raw pixel buffers. Picture textures are kept while
// they fit a memory budget; past it, the ones drawn longest ago are released at the end of a
// frame and read again from their files if drawn later (the content has more pictures than a
// tablet should hold at once).
//
// The store owns every texture it makes and lends them out as TextureViews: a view is good
// for drawing until the store's next EndFrame (which may release it), or for a raw texture
// until Raw is asked for the same id at another size. Borrowers never keep a view across
// frames and never free one.
using TextureView = SDL_Texture*;

class TextureStore {
public:
    static constexpr size_t kDefaultBudget = size_t{64} << 20;

    TextureStore(SDL_Renderer* renderer, MissingPicture missing, size_t budget = kDefaultBudget);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    struct Picture {
        // Null while released (the file is read again when the picture is drawn).
        TextureView texture() const { return m_texture.get(); }
        int w = 0, h = 0;
        bool placeholder = false;
        std::string file;
        size_t bytes = 0;
        uint64_t lastUsed = 0;

    private:
        friend class TextureStore;
        SdlPtr<SDL_Texture> m_texture;
    };
    // The picture at the path (without extension, in the resource roots); a missing or
    // broken file logs one line and gives the placeholder from then on.
    const Picture& Get(const std::string& path);
    // The picture's texture for drawing at w x h pixels. Under the software renderer a picture
    // drawn at half its size or less comes from a smaller copy: scaling down a large texture
    // there costs about nine times as much as drawing a small one.
    TextureView ForSize(const std::string& path, float w, float h);
    // Under the software renderer, a copy of the picture made at exactly w x h pixels with the
    // colour tint (0xRRGGBB) in it, so drawing it neither scales nor tints pixel by pixel
    // (the slow paths there). Only for large drawings that kept their size and tint for a few
    // frames running, so a tween does not make a copy a frame; null otherwise.
    TextureView AtSize(const std::string& path, int w, int h, uint32_t rgb);
    // A streaming texture for a raw RGBA buffer, resized as needed and refreshed when
    // `version` changes (camera previews update it every frame).
    TextureView Raw(uint64_t id, int w, int h, const uint8_t* rgba, int pitch, uint64_t version);
    // Bytes of pixels held by picture textures now.
    size_t pictureBytes() const { return m_bytes; }
    // Call once a frame: releases raw textures not drawn in the frame that ended and pictures
    // drawn longest ago while over the budget.
    void EndFrame();
    const Picture& placeholder() const { return m_placeholder; }

private:
    struct RawTexture {
        SdlPtr<SDL_Texture> texture;
        int w = 0, h = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* m_renderer;
    Picture m_placeholder;
    std::unordered_map<std::string, Picture> m_pictures;
    std::unordered_map<uint64_t, RawTexture> m_raw;
    // Marks the entry as standing for the placeholder (it is not looked for again) and
    // gives the placeholder.
    const Picture& MissingAs(Picture& entry);
    // Loads (or reloads) the texture of an entry from its file, full size or halved `steps`
    // times; false when the file cannot be read.
    bool Load(Picture& picture, int steps);
    // Loads the entry's file scaled to w x h with the tint in it. A picture without alpha
    // stays without, so it is copied rather than blended.
    bool LoadAtSize(Picture& picture, int w, int h, uint32_t rgb);

    // Smaller copies by path and halving steps ("path#2" is a quarter of the size), and the
    // copies at a drawn size ("path@w,h,rgb").
    std::unordered_map<std::string, Picture> m_smaller;
    // Drawings that may get a copy at their size: the last frame drawn and the frames running.
    struct Steady {
        uint64_t lastFrame = 0;
        int frames = 0;
    };
    std::unordered_map<std::string, Steady> m_steady;
    bool m_software = false;
    size_t m_bytes = 0;
    size_t m_budget;
    uint64_t m_frame = 1;
};

}  // namespace cardmath::sdl
