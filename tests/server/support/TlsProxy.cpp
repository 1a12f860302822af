/*
 * Puts a real nginx with TLS in front of a server on this machine, using the deployed site file
 * with a few values swapped for the test. The constructor makes a certificate, writes the changed
 * site file and a main configuration that includes it, then forks nginx and waits until its port
 * accepts a connection. Everything lives in the temporary folder, so nginx has to end before that
 * folder is removed; the destructor body sees to this.
 */
#include "TlsProxy.h"

#include "FreePort.h"
#include "WireClient.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace cardmath::server::test {
namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";
constexpr const char* kOpenssl = "/usr/bin/openssl";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the one occurrence of `from`; the test must fail when the deployed file changes
// under it.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // Searching again from at + 1 finds a second occurrence, which is refused as much as a missing
    // one.
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
        throw std::runtime_error("the site configuration no longer holds '" + from + "' once");
    }
    text.replace(at, from.size(), to);
}

}  // namespace

bool TlsProxy::Available() {
    return std::filesystem::exists(kNginx) && std::filesystem::exists(kOpenssl);
}

TlsProxy::TlsProxy(const std::string& siteFile, int upstreamPort) {
    const std::string dir = m_dir.path();
    // The key is left unencrypted (-nodes) so that nginx can load it without asking for a
    // passphrase. The address is also given as subjectAltName, which is where TLS clients look for
    // an IP address.
    const std::string makeCertificate =
        std::string(kOpenssl) + " req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 " +
        "-nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " + dir +
        "/key.pem -out " + dir + "/cert.pem 2>" + dir + "/openssl.log";
    if (std::system(makeCertificate.c_str()) != 0) {
        throw std::runtime_error("openssl could not make a certificate: " +
                                 ReadFile(dir + "/openssl.log"));
    }
    std::string site = ReadFile(siteFile);
    m_port = FreeLoopbackPort();
    ReplaceOnce(site, "listen 443 ssl;", "listen 127.0.0.1:" + std::to_string(m_port) + " ssl;");
    ReplaceOnce(site, "server 127.0.0.1:8080;",
                "server 127.0.0.1:" + std::to_string(upstreamPort) + ";");
    ReplaceOnce(site, "/etc/ssl/cardmath/fullchain.pem", dir + "/cert.pem");
    ReplaceOnce(site, "/etc/ssl/cardmath/privkey.pem", dir + "/key.pem");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // nginx reads it.
    std::ofstream(dir + "/site.conf") << site;
    // One process in the foreground, everything it writes below the folder.
    std::ofstream(dir + "/nginx.conf")
        << "daemon off;\nmaster_process off;\npid " << dir << "/nginx.pid;\nerror_log " << dir
        << "/error.log;\nevents { worker_connections 256; }\nhttp {\n  access_log " << dir
        << "/access.log;\n  client_body_temp_path " << dir << "/body;\n  proxy_temp_path " << dir
        << "/proxy;\n  fastcgi_temp_path " << dir << "/fastcgi;\n  uwsgi_temp_path " << dir
        << "/uwsgi;\n  scgi_temp_path " << dir << "/scgi;\n  include " << dir << "/site.conf;\n}\n";

    // With "daemon off" nginx does not fork itself into the background, so m_pid stays the process
    // to signal and wait for.
    m_pid = fork();
    if (m_pid == 0) {
        const std::string errorLog = dir + "/error.log";
        const std::string config = dir + "/nginx.conf";
        // The first kNginx is the file to run and the second its argv[0]. -e names the error log
        // before the configuration is read, so that errors in the configuration reach ErrorLog
        // too.
        execl(kNginx, kNginx, "-p", dir.c_str(), "-e", errorLog.c_str(), "-c", config.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (true) {
        // A plain TCP connection is enough to show that nginx listens; no TLS handshake is made.
        const int fd = ConnectLoopback(m_port);
        if (fd >= 0) {
            close(fd);
            return;
        }
        // waitpid returns the pid once nginx has ended, and reaps it. A failed start is thus
        // reported at once instead of after 10 seconds, and only a process still running needs the
        // kill below.
        const bool ended = waitpid(m_pid, nullptr, WNOHANG) == m_pid;
        if (ended || std::chrono::steady_clock::now() > deadline) {
            if (!ended) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
            }
            m_pid = -1;
            // The log text is copied into the message before the throw removes the folder.
            throw std::runtime_error("nginx did not start: " + ErrorLog());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TlsProxy::~TlsProxy() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Waits for nginx to exit, as it may still write to the folder that is deleted next.
        waitpid(m_pid, nullptr, 0);
    }
}

std::string TlsProxy::ErrorLog() const {
    return ReadFile(m_dir.path() + "/error.log");
}

}  // namespace cardmath::server::test
