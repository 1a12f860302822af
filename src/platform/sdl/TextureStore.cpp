#include "TextureStore.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "AssetFile.h"
#include "SdlLog.h"

namespace cardmath::sdl {

TextureStore::TextureStore(SDL_Renderer* renderer, MissingPicture missing, size_t budget)
    : m_renderer(renderer), m_budget(budget) {
    // A 1x1 texture stretched to the requested rectangle.
    SdlPtr<SDL_Surface> px(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (px) {
        Uint32 color = missing == MissingPicture::Magenta
                           ? SDL_MapRGBA(px->format, 255, 0, 255, 255)
                           : SDL_MapRGBA(px->format, 200, 200, 200, 160);
        SDL_FillRect(px.get(), nullptr, color);
        m_placeholder.m_texture.reset(SDL_CreateTextureFromSurface(renderer, px.get()));
    }
    m_placeholder.w = m_placeholder.h = 1;
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    m_placeholder.placeholder = true;
}

// The textures go with their entries.
TextureStore::~TextureStore() = default;

bool TextureStore::Load(Picture& picture, int steps) {
    SdlPtr<SDL_Surface> surface(IMG_Load(picture.file.c_str()));
    if (!surface)
        return false;
    SdlPtr<SDL_Texture> texture;
    int w = surface->w, h = surface->h;
    if (steps == 0) {
        texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
    } else {
        SdlPtr<SDL_Surface> rgba(
            SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        w >>= steps, h >>= steps;
        SdlPtr<SDL_Surface> small(
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        if (rgba && small && SDL_SoftStretchLinear(rgba.get(), nullptr, small.get(), nullptr) == 0)
            texture.reset(SDL_CreateTextureFromSurface(m_renderer, small.get()));
    }
    if (!texture)
        return false;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    picture.m_texture = std::move(texture);
    if (steps == 0)
        picture.w = w, picture.h = h;
    picture.bytes = static_cast<size_t>(w) * h * 4;
    m_bytes += picture.bytes;
    return true;
}

bool TextureStore::LoadAtSize(Picture& picture, int w, int h, uint32_t rgb) {
    SdlPtr<SDL_Surface> surface(IMG_Load(picture.file.c_str()));
    if (!surface)
        return false;
    const bool opaque =
        !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !SDL_HasColorKey(surface.get());
    SdlPtr<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    surface.reset();
    SdlPtr<SDL_Surface> sized(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SdlPtr<SDL_Texture> texture;
    if (rgba && sized && SDL_SoftStretchLinear(rgba.get(), nullptr, sized.get(), nullptr) == 0) {
        const unsigned tint[3] = {rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF};
        if (rgb != 0xFFFFFF && SDL_LockSurface(sized.get()) == 0) {
            for (int y = 0; y < h; ++y) {
                auto* px = static_cast<Uint8*>(sized->pixels) + y * sized->pitch;
                for (int x = 0; x < w * 4; x += 4)
                    for (int c = 0; c < 3; ++c)
                        px[x + c] = static_cast<Uint8>((px[x + c] * tint[c] + 127) / 255);
            }
            SDL_UnlockSurface(sized.get());
        }
        SdlPtr<SDL_Surface> final(
            opaque ? SDL_ConvertSurfaceFormat(sized.get(), SDL_PIXELFORMAT_RGB888, 0) : nullptr);
        texture.reset(SDL_CreateTextureFromSurface(m_renderer, final ? final.get() : sized.get()));
    }
    if (!texture)
        return false;
    if (!opaque)
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    picture.m_texture = std::move(texture);
    picture.w = w, picture.h = h;
    picture.bytes = static_cast<size_t>(w) * h * 4;
    m_bytes += picture.bytes;
    return true;
}

const TextureStore::Picture& TextureStore::MissingAs(Picture& entry) {
    entry = Picture{};
    entry.placeholder = true;
    return m_placeholder;
}

const TextureStore::Picture& TextureStore::Get(const std::string& path) {
    if (auto it = m_pictures.find(path); it != m_pictures.end()) {
        Picture& picture = it->second;
        if (picture.placeholder)
            return m_placeholder;
        picture.lastUsed = m_frame;
        if (!picture.texture() && !Load(picture, 0)) {
            SdlLog::Warning("picture '" + picture.file +
                            "' cannot be read again: " + IMG_GetError());
            return MissingAs(picture);
        }
        return picture;
    }
    Picture& picture = m_pictures[path];
    picture.file = AssetFile::Find(path, {".png", ".jpg", ".jpeg", ".bmp", ".svg"});
    picture.lastUsed = m_frame;
    if (picture.file.empty()) {
        SdlLog::Warning("picture '" + path + "' not found in the resource folders");
        return MissingAs(picture);
    }
    if (!Load(picture, 0)) {
        SdlLog::Warning("picture '" + picture.file + "' cannot be read: " + IMG_GetError());
        return MissingAs(picture);
    }
    return picture;
}

TextureView TextureStore::ForSize(const std::string& path, float w, float h) {
    const Picture& picture = Get(path);
    if (!m_software || picture.placeholder)
        return picture.texture();
    int steps = 0;
    while (steps < 3 && (picture.w >> (steps + 1)) >= w && (picture.h >> (steps + 1)) >= h)
        ++steps;
    if (steps == 0)
        return picture.texture();
    Picture& smaller = m_smaller[path + '#' + std::to_string(steps)];
    smaller.lastUsed = m_frame;
    if (!smaller.texture() && !smaller.placeholder) {
        smaller.file = picture.file;
        // A copy that cannot be made is not tried again: the full picture serves.
        if (!Load(smaller, steps))
            smaller.placeholder = true;
    }
    return smaller.texture() ? smaller.texture() : picture.texture();
}

TextureView TextureStore::AtSize(const std::string& path, int w, int h, uint32_t rgb) {
    // Smaller drawings cost little even on the slow paths; a few frames tell a resting
    // picture from one being tweened.
    constexpr int kMinPixels = 64 * 64;
    constexpr int kSteadyFrames = 3;
    if (!m_software || w <= 0 || h <= 0 || w * h < kMinPixels)
        return nullptr;
    const std::string key =
        path + '@' + std::to_string(w) + ',' + std::to_string(h) + ',' + std::to_string(rgb);
    if (auto it = m_smaller.find(key); it != m_smaller.end()) {
        Picture& copy = it->second;
        copy.lastUsed = m_frame;
        if (!copy.texture() && !copy.placeholder && !LoadAtSize(copy, w, h, rgb))
            copy.placeholder = true;
        return copy.texture();
    }
    Steady& steady = m_steady[key];
    steady.frames = steady.lastFrame + 1 == m_frame ? steady.frames + 1 : 1;
    steady.lastFrame = m_frame;
    if (steady.frames < kSteadyFrames)
        return nullptr;
    const Picture& picture = Get(path);
    if (picture.placeholder)
        return nullptr;
    Picture& copy = m_smaller[key];
    copy.file = picture.file;
    copy.lastUsed = m_frame;
    m_steady.erase(key);
    // A copy that cannot be made is not tried again: the picture is drawn as it is.
    if (!LoadAtSize(copy, w, h, rgb))
        copy.placeholder = true;
    return copy.texture();
}

void TextureStore::EndFrame() {
    std::erase_if(m_steady, [&](const auto& entry) { return entry.second.lastFrame < m_frame; });
    std::erase_if(m_raw, [&](const auto& entry) { return entry.second.lastUsed != m_frame; });
    ++m_frame;
    if (m_bytes <= m_budget)
        return;
    // Pictures not drawn in the frame just ended, those drawn longest ago first.
    std::vector<Picture*> idle;
    for (auto* table : {&m_pictures, &m_smaller}) {
        for (auto& [key, picture] : *table) {
            if (picture.texture() && !picture.placeholder && picture.lastUsed + 1 < m_frame)
                idle.push_back(&picture);
        }
    }
    std::sort(idle.begin(), idle.end(),
              [](const Picture* a, const Picture* b) { return a->lastUsed < b->lastUsed; });
    for (Picture* picture : idle) {
        if (m_bytes <= m_budget)
            break;
        picture->m_texture.reset();
        m_bytes -= picture->bytes;
    }
}

TextureView TextureStore::Raw(uint64_t id, int w, int h, const uint8_t* rgba, int pitch,
                              uint64_t version) {
    if (w <= 0 || h <= 0 || !rgba)
        return nullptr;
    RawTexture& raw = m_raw[id];
    raw.lastUsed = m_frame;
    if (!raw.texture || raw.w != w || raw.h != h) {
        raw.texture.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!raw.texture)
            return nullptr;
        SDL_SetTextureBlendMode(raw.texture.get(), SDL_BLENDMODE_BLEND);
        raw.w = w;
        raw.h = h;
        raw.version = version - 1;
    }
    if (raw.version != version) {
        SDL_UpdateTexture(raw.texture.get(), nullptr, rgba, pitch);
        raw.version = version;
    }
    return raw.texture.get();
}

}  // namespace cardmath::sdl
