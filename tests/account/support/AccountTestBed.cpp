/*
 * Puts the process-wide state an account test depends on into a known condition and clears it
 * again afterwards. Both constructors end in Install, which must find m_h set because the
 * credentials path comes from the harness. The destructor takes the session down first, while the
 * harness and the backends still exist. Waiting is passed on to the harness, and host() reads back
 * what ServeAt stored in GlobalValue.
 */
#include "AccountTestBed.h"

#include "account/DataManager.h"
#include "account/ServiceSettings.h"
#include "engine/HttpBackend.h"
#include "engine/PlayerPrefs.h"
#include "engine/SecretStore.h"
#include "platform/http/CurlHttpBackend.h"
#include "platform/secrets/FileSecretStore.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace cardmath::account::test {

namespace {
// The key of tests/server/support/TestServer.h.
constexpr const char* kTestKey = "5f4dcc3b5aa765d61d8327deb882cf99";
}  // namespace

AccountTestBed::AccountTestBed()
    : m_harness(std::make_unique<harness::Harness>()), m_h(m_harness.get()) {
    Install();
}

AccountTestBed::AccountTestBed(harness::Harness& shared) : m_h(&shared) {
    Install();
}

// ResetSession comes last, when this test's key, HTTP client and credentials file are already in
// place.
void AccountTestBed::Install() {
    GameInfoSet::ResetToDefaults();
    GlobalValue::ResetToDefaults();
    Nodo::ServiceSettings::ResetToDefaults();
    Nodo::ServiceSettings::set_applicationKey(kTestKey);
    engine::HttpBackend::Install(std::make_unique<http::CurlHttpBackend>());
    engine::SecretStore::Install(std::make_unique<secrets::FileSecretStore>(credentialsFile()));
    DataManager::instance().ResetSession();
}

// With a shared harness m_harness is empty, so its reset does nothing and the caller keeps the
// harness.
AccountTestBed::~AccountTestBed() {
    DataManager::instance().ResetSession();
    m_harness.reset();
    engine::HttpBackend::Install(nullptr);
    engine::SecretStore::Install(nullptr);
    engine::PlayerPrefs::Close();
    GlobalValue::ResetToDefaults();
    Nodo::ServiceSettings::ResetToDefaults();
}

void AccountTestBed::ServeAt(int port) {
    GlobalValue::set_serviceHost("http://127.0.0.1:" + std::to_string(port) + "/");
}

std::string AccountTestBed::host() const {
    return GlobalValue::hostUrl();
}

void AccountTestBed::ResetHttp() {
    engine::HttpBackend::Install(std::make_unique<http::CurlHttpBackend>());
}

bool AccountTestBed::RunUntil(const std::function<bool()>& predicate, double realSeconds) {
    return m_h->RunUntilInRealTime(predicate, realSeconds);
}

std::string AccountTestBed::credentialsFile() const {
    return m_h->dataDir() + "/credentials.json";
}

std::string AccountTestBed::PrefsBytes() const {
    std::string bytes;
    // SQLite may hold recent writes in the side files, so the main file alone could miss them. A
    // file that does not exist adds no bytes, and the new stream in each round keeps one failed
    // read from affecting the next.
    for (const char* suffix : {"", "-wal", "-journal"}) {
        std::ifstream in(m_h->dataDir() + "/prefs.db" + suffix, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        bytes += text.str();
    }
    return bytes;
}

}  // namespace cardmath::account::test
