/*
 * Supplies the codec in force until another is installed: encoding gives none, with a reason if
 * the caller passed a string for it, and decoding gives null. Lookup and installation share one
 * slot.
 */
#include "ImageCodec.h"

#include "Installed.h"
#include "Texture2D.h"

namespace engine {

std::optional<std::string> ImageCodec::Encode(const Texture2D& /*picture*/, ImageFormat /*format*/,
                                              std::string* error) const {
    if (error)
        *error = "no image codec";
    return std::nullopt;
}

std::unique_ptr<Texture2D> ImageCodec::Decode(std::string_view /*bytes*/) const {
    return nullptr;
}

const ImageCodec& ImageCodec::Current() {
    return Installed<ImageCodec>::Current();
}

void ImageCodec::Install(std::unique_ptr<ImageCodec> codec) {
    Installed<ImageCodec>::Install(std::move(codec));
}

}  // namespace engine
