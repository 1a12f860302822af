/*
 * Posts text with its length counted in Utf8::Split pieces, and stores a received body before
 * Finish reports success.
 */
#include "account/StringDownLoader.h"

#include "engine/Utf8.h"

namespace Nodo {

void StringDownLoader::Upload(const std::string& uri, const std::string& data) {
    Send(uri, DownloadMethod::POST, data, engine::Utf8::Split(data).size());
}

void StringDownLoader::Received(std::string body) {
    resultValue = std::move(body);
    Finish(DownloadState::SUCCEED);
}

}  // namespace Nodo
