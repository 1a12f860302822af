#pragma once

#include "TempDir.h"

#include <sys/types.h>
#include <string>

namespace cardmath::server::test {

// Debian's nginx with the deployed site configuration (`siteFile`) in front of the
// service at 127.0.0.1:upstreamPort: TLS on a free loopback port, with a fresh
// self-signed certificate for the address 127.0.0.1 alone. Stopped when destroyed.
class TlsProxy {
public:
    TlsProxy(const std::string& siteFile, int upstreamPort);
    ~TlsProxy();
    TlsProxy(const TlsProxy&) = delete;
    TlsProxy& operator=(const TlsProxy&) = delete;

    // False when nginx or openssl is not installed.
    static bool Available();

    int port() const { return m_port; }
    // The certificate, for the client's trust.
    std::string certificate() const { return m_dir.path() + "/cert.pem"; }
    std::string ErrorLog() const;

private:
    TempDir m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace cardmath::server::test
