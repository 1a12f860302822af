/*
 * Posts the given data unchanged and keeps the reply body, as it came, as the result.
 */
#include "account/DateDownLoader.h"

namespace Nodo {

void DateDownLoader::Upload(const std::string& uri, const std::string& data) {
    Send(uri, DownloadMethod::POST, data, data.size());
}

void DateDownLoader::Received(std::string body) {
    resultValue = std::move(body);
    Finish(DownloadState::SUCCEED);
}

}  // namespace Nodo
