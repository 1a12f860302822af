#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace cardmath::sdl {

// What a missing picture draws as: magenta while developing, a quiet grey when shipped.
enum class MissingPicture { Magenta, Grey };

// Pictures by asset path (cached for the run) and textures of raw pixel buffers.
class TextureStore {
public:
    TextureStore(SDL_Renderer* renderer, MissingPicture missing);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool placeholder = false;
        std::string file;
    };
    // The picture at the path (without extension, in the resource roots); a missing or
    // broken file logs one line and gives the placeholder.
    const Picture& Get(const std::string& path);
    // The picture's texture for drawing at w x h pixels. Under the software renderer a picture
    // drawn at half its size or less comes from a smaller copy: scaling down a large texture
    // there costs about nine times as much as drawing a small one.
    SDL_Texture* ForSize(const std::string& path, float w, float h);
    // A streaming texture for a raw RGBA buffer, resized as needed and refreshed when
    // `version` changes (camera previews update it every frame).
    SDL_Texture* Raw(uint64_t id, int w, int h, const uint8_t* rgba, int pitch, uint64_t version);
    // Bytes of pixels held by loaded pictures.
    size_t pictureBytes() const { return m_bytes; }
    const Picture& placeholder() const { return m_placeholder; }

private:
    struct RawTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t version = 0;
    };
    SDL_Renderer* m_renderer;
    Picture m_placeholder;
    std::unordered_map<std::string, Picture> m_pictures;
    std::unordered_map<uint64_t, RawTexture> m_raw;
    // Smaller copies by path and halving steps (1 = half size).
    std::unordered_map<std::string, SDL_Texture*> m_smaller;
    bool m_software = false;
    size_t m_bytes = 0;
};

}  // namespace cardmath::sdl
