#pragma once

#include "harness/Harness.h"

#include <functional>
#include <memory>
#include <string>

namespace cardmath::server::test {
class TestServer;
class TempDir;
}  // namespace cardmath::server::test

namespace cardmath::account::test {

// The app's side of an account test: the headless engine on a manual clock, the real
// libcurl client, the file credential store in the harness's private data folder, the
// tests' application key, and a fresh DataManager session. The service host is set by
// ServeFrom (the real server) or ServeAt (a loopback stand-in).
class AccountTestBed {
public:
    AccountTestBed();
    // The same on a harness the test already runs (a scene's fixture).
    explicit AccountTestBed(harness::Harness& shared);
    ~AccountTestBed();

    harness::Harness& harness() { return *m_h; }
    void ServeAt(int port);
    // The API address requests go to ("http://127.0.0.1:port/public/index.php/api/").
    std::string host() const;
    // A fresh HTTP client: the old one's kept-alive connections close (a server being
    // stopped waits for them).
    void ResetHttp();
    // Steps frames (one frame of game time each) until the predicate holds, sleeping a
    // millisecond between frames so that real transfers progress; false after realSeconds.
    bool RunUntil(const std::function<bool()>& predicate, double realSeconds = 10);
    std::string credentialsFile() const;
    // The raw bytes of prefs.db (and its journal), to look for what must not be there.
    std::string PrefsBytes() const;

private:
    void Install();

    std::unique_ptr<harness::Harness> m_harness;  // none on a shared harness
    harness::Harness* m_h = nullptr;
};

}  // namespace cardmath::account::test
