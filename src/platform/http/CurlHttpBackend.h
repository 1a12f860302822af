#pragma once

#include "engine/HttpBackend.h"

#include <map>
#include <memory>
#include <string>

namespace cardmath::http {

// engine::HttpBackend over libcurl's multi interface: Start adds a transfer, Poll drives
// all of them without blocking and reports the finished ones. Certificates are checked;
// only http and https are spoken; redirects are not followed. Frame-loop thread only.
class CurlHttpBackend : public engine::HttpBackend {
public:
    // `caFile`: trust the certificates in this PEM file instead of the system's (a school's
    // own authority); empty for the system's. Names and chains are checked either way.
    explicit CurlHttpBackend(std::string caFile = {});
    ~CurlHttpBackend() override;
    CurlHttpBackend(const CurlHttpBackend&) = delete;
    CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

    Id Start(engine::HttpRequest request) override;
    void Poll(Finished& out) override;
    void Cancel(Id id) override;
    bool Progress(Id id, engine::HttpProgress& out) const override;
    std::size_t inFlight() const override { return m_transfers.size() + m_failed.size(); }

private:
    struct Transfer;

    std::string m_caFile;
    void* m_multi = nullptr;
    Id m_next = 0;
    std::map<Id, std::unique_ptr<Transfer>> m_transfers;
    // Transfers that could not even start, reported at the next Poll.
    Finished m_failed;
};

}  // namespace cardmath::http
