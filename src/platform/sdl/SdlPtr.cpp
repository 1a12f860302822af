/*
 * Picks the library's destroy call by overload on the pointer type. std::unique_ptr runs it only
 * for a non-null pointer, and the owner must be gone before its library is shut down.
 */
#include "SdlPtr.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace cardmath::sdl {

void SdlFree::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void SdlFree::operator()(SDL_RWops* stream) const {
    SDL_RWclose(stream);
}

void SdlFree::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void SdlFree::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

void SdlFree::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void SdlFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

void SdlFree::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

}  // namespace cardmath::sdl
