#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Texture2D;

enum class ImageFormat { Png, Jpeg };

// What the engine asks of a picture codec (platform/sdl implements it): RGBA pixels to PNG or
// JPEG bytes and back. Any thread (the file worker encodes on its own); install one before
// the first picture is saved. The default codec has none and fails every call.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;

    // The encoded file; none (and the reason in `error`) when it cannot.
    virtual std::optional<std::string> Encode(const Texture2D& picture, ImageFormat format,
                                              std::string* error) const;
    // The RGBA pixels of a PNG or JPEG file's bytes; null when they are no picture.
    virtual std::unique_ptr<Texture2D> Decode(std::string_view bytes) const;

    static const ImageCodec& Current();
    // Null puts the failing default back.
    static void Install(std::unique_ptr<ImageCodec> codec);
};

}  // namespace engine
