#pragma once

#include "engine/ImageCodec.h"

namespace cardmath::sdl {

// engine::ImageCodec over SDL_image: PNG and JPEG (quality 90) in memory. Any thread.
class SdlImageCodec : public engine::ImageCodec {
public:
    static constexpr int kJpegQuality = 90;

    std::optional<std::string> Encode(const engine::Texture2D& picture, engine::ImageFormat format,
                                      std::string* error) const override;
    std::unique_ptr<engine::Texture2D> Decode(std::string_view bytes) const override;
};

}  // namespace cardmath::sdl
