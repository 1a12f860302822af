#pragma once

#include "account/DownLoader.h"

namespace Nodo {

// Text: a GET's reply, or a POST of `data` as text ("ContentLength" in characters).
class StringDownLoader : public DownLoader {
protected:
    void Upload(const std::string& uri, const std::string& data) override;
    void Received(std::string body) override;
};

}  // namespace Nodo
