/*
 * Turns pictures into PNG or JPEG bytes and back without touching the disk. Encoding wraps the
 * pixels in a borrowed SDL surface and lets SDL_image write it through a hand-made stream, whose
 * callbacks reach the growing string through the Sink in the stream's data1 field. Decoding
 * converts whatever was loaded to RGBA and then copies it into a new picture. A failed step gives
 * an empty result.
 */
#include "SdlImageCodec.h"

#include "engine/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "SdlPtr.h"

namespace cardmath::sdl {

namespace {

// An SDL stream that appends what is written to a text (SDL has no growable memory stream).
struct Sink {
    std::string* out;
    Sint64 at = 0;
};

Sint64 SinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->out->size());
}

// A negative target is refused and leaves the position alone. A target past the end is allowed:
// the next write fills the gap with zero bytes as it grows the text.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<Sink*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? sink->at
                                                : static_cast<Sint64>(sink->out->size());
    if (base + offset < 0)
        return -1;
    sink->at = base + offset;
    return sink->at;
}

// The stream is write-only, so a read reports zero objects.
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Overwrites in place where the position lies inside the text and grows it only for the rest: with
// 10 bytes held and the position at 8, writing 4 gives 12 bytes and position 12.
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<Sink*>(rw->hidden.unknown.data1);
    const size_t bytes = size * count;
    const auto at = static_cast<size_t>(sink->at);
    if (sink->out->size() < at + bytes)
        sink->out->resize(at + bytes);
    std::memcpy(sink->out->data() + at, data, bytes);
    sink->at += static_cast<Sint64>(bytes);
    return count;
}

// Frees only the stream; the Sink and its string belong to Encode, which reads the string
// afterwards.
int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::optional<std::string> SdlImageCodec::Encode(const engine::Texture2D& picture,
                                                 engine::ImageFormat format,
                                                 std::string* error) const {
    auto fail = [error](const char* why) -> std::optional<std::string> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (picture.width() <= 0 || picture.height() <= 0)
        return fail("empty picture");
    // SDL only reads the pixels here.
    void* pixels = const_cast<std::uint8_t*>(picture.pixels().data());
    // The surface borrows the pixels, with rows exactly width * 4 bytes apart, so the picture must
    // stay unchanged while it lives.
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.width(), picture.height(), 32,
                                           picture.width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return fail(SDL_GetError());
    std::string out;
    Sink sink{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return fail(SDL_GetError());
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->hidden.unknown.data1 = &sink;
    // The argument 1 hands the stream over: SDL_image closes it through SinkClose, so it is not
    // freed here.
    const int result = format == engine::ImageFormat::Png
                           ? IMG_SavePNG_RW(surface.get(), rw, 1)
                           : IMG_SaveJPG_RW(surface.get(), rw, 1, kJpegQuality);
    if (result != 0 || out.empty())
        return fail(result != 0 ? IMG_GetError() : "nothing written");
    return out;
}

std::unique_ptr<engine::Texture2D> SdlImageCodec::Decode(std::string_view bytes) const {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return nullptr;
    SdlPtr<SDL_Surface> loaded(IMG_Load_RW(rw, 1));
    if (!loaded)
        return nullptr;
    SdlPtr<SDL_Surface> rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return nullptr;
    auto picture = std::make_unique<engine::Texture2D>(rgba->w, rgba->h);
    auto& pixels = picture->mutablePixels();
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Rows are copied one by one because SDL may pad them: pitch can exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    rowBytes);
    picture->Apply();
    return picture;
}

}  // namespace cardmath::sdl
