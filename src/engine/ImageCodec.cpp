#include "ImageCodec.h"

#include "Texture2D.h"

namespace engine {

namespace {

std::unique_ptr<ImageCodec>& CodecSlot() {
    static std::unique_ptr<ImageCodec> codec = std::make_unique<ImageCodec>();
    return codec;
}

}  // namespace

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
    return *CodecSlot();
}

void ImageCodec::Install(std::unique_ptr<ImageCodec> codec) {
    CodecSlot() = codec ? std::move(codec) : std::make_unique<ImageCodec>();
}

}  // namespace engine
