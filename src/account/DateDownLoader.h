#pragma once

#include "account/DownLoader.h"

namespace Nodo {

// Bytes: a GET's reply, or a POST of the UTF-8 bytes of `data` ("ContentLength" in bytes);
// the result is the reply's bytes.
class DateDownLoader : public DownLoader {
protected:
    void Upload(const std::string& uri, const std::string& data) override;
    void Received(std::string body) override;
};

}  // namespace Nodo
