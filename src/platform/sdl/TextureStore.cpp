#include "TextureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "AssetFile.h"
#include "SdlLog.h"

namespace cardmath::sdl {

TextureStore::TextureStore(SDL_Renderer* renderer, MissingPicture missing) : m_renderer(renderer) {
    // A 1x1 texture stretched to the requested rectangle.
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (px) {
        Uint32 color = missing == MissingPicture::Magenta
                           ? SDL_MapRGBA(px->format, 255, 0, 255, 255)
                           : SDL_MapRGBA(px->format, 200, 200, 200, 160);
        SDL_FillRect(px, nullptr, color);
        m_placeholder.texture = SDL_CreateTextureFromSurface(renderer, px);
        SDL_FreeSurface(px);
    }
    m_placeholder.w = m_placeholder.h = 1;
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    m_placeholder.placeholder = true;
}

TextureStore::~TextureStore() {
    for (auto& [path, picture] : m_pictures) {
        if (!picture.placeholder && picture.texture)
            SDL_DestroyTexture(picture.texture);
    }
    for (auto& [key, texture] : m_smaller) {
        if (texture)
            SDL_DestroyTexture(texture);
    }
    for (auto& [id, raw] : m_raw) {
        if (raw.texture)
            SDL_DestroyTexture(raw.texture);
    }
    if (m_placeholder.texture)
        SDL_DestroyTexture(m_placeholder.texture);
}

const TextureStore::Picture& TextureStore::Get(const std::string& path) {
    if (auto it = m_pictures.find(path); it != m_pictures.end())
        return it->second;
    std::string file = AssetFile::Find(path, {".png", ".jpg", ".jpeg", ".bmp", ".svg"});
    Picture picture = m_placeholder;
    if (file.empty()) {
        SdlLog::Warning("picture '" + path + "' not found in the resource folders");
    } else if (SDL_Surface* surface = IMG_Load(file.c_str())) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            picture = {texture, surface->w, surface->h, false, file};
            m_bytes += static_cast<size_t>(surface->w) * surface->h * 4;
        }
        SDL_FreeSurface(surface);
    } else {
        SdlLog::Warning("picture '" + file + "' cannot be read: " + IMG_GetError());
    }
    return m_pictures[path] = picture;
}

SDL_Texture* TextureStore::ForSize(const std::string& path, float w, float h) {
    const Picture& picture = Get(path);
    if (!m_software || picture.placeholder)
        return picture.texture;
    int steps = 0;
    while (steps < 3 && (picture.w >> (steps + 1)) >= w && (picture.h >> (steps + 1)) >= h)
        ++steps;
    if (steps == 0)
        return picture.texture;
    std::string key = path + '#' + std::to_string(steps);
    if (auto it = m_smaller.find(key); it != m_smaller.end())
        return it->second ? it->second : picture.texture;
    SDL_Texture* smaller = nullptr;
    if (SDL_Surface* full = IMG_Load(picture.file.c_str())) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(full, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(
            0, picture.w >> steps, picture.h >> steps, 32, SDL_PIXELFORMAT_RGBA32);
        if (rgba && small && SDL_SoftStretchLinear(rgba, nullptr, small, nullptr) == 0) {
            smaller = SDL_CreateTextureFromSurface(m_renderer, small);
            if (smaller)
                SDL_SetTextureBlendMode(smaller, SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(small);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(full);
    }
    m_smaller[key] = smaller;
    return smaller ? smaller : picture.texture;
}

SDL_Texture* TextureStore::Raw(uint64_t id, int w, int h, const uint8_t* rgba, int pitch,
                               uint64_t version) {
    if (w <= 0 || h <= 0 || !rgba)
        return nullptr;
    RawTexture& raw = m_raw[id];
    if (!raw.texture || raw.w != w || raw.h != h) {
        if (raw.texture)
            SDL_DestroyTexture(raw.texture);
        raw.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!raw.texture)
            return nullptr;
        SDL_SetTextureBlendMode(raw.texture, SDL_BLENDMODE_BLEND);
        raw.w = w;
        raw.h = h;
        raw.version = version - 1;
    }
    if (raw.version != version) {
        SDL_UpdateTexture(raw.texture, nullptr, rgba, pitch);
        raw.version = version;
    }
    return raw.texture;
}

}  // namespace cardmath::sdl
