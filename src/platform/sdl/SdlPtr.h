#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_RWops;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct Mix_Chunk;
typedef struct _TTF_Font TTF_Font;

namespace cardmath::sdl {

// Frees an SDL object with the library's own call for its type.
struct SdlFree {
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_RWops* stream) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Window* window) const;
    void operator()(Mix_Chunk* chunk) const;
    void operator()(TTF_Font* font) const;
};

// The one owner of an SDL object: every window, renderer, texture, surface, font, sound and
// stream the platform makes is held by one of these from the call that made it. A bare
// pointer to one is a loan for the length of a call (or as its lender documents).
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlFree>;

}  // namespace cardmath::sdl
