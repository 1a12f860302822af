// A stand-in for the app process in the outbox restart test: logs in, finishes levels, or
// sends what waits, then (for "submit") keeps running its frame loop until it is killed.
//   outbox_app login|submit|send <port> [count]
// The data folder is $CARDMATH_DATA_DIR; the account is "minsu" / "pw".
#include "account/DataManager.h"
#include "account/ServiceSettings.h"
#include "engine/HttpBackend.h"
#include "engine/SecretStore.h"
#include "harness/Harness.h"
#include "platform/http/CurlHttpBackend.h"
#include "platform/secrets/FileSecretStore.h"
#include "shell/GlobalValue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

using namespace cardmath;

namespace {

// Points at the harness local to main, so RunUntil may be called only after main has set it.
harness::Harness* g_harness = nullptr;

bool RunUntil(const std::function<bool()>& done, double seconds) {
    return g_harness->RunUntilInRealTime(done, seconds);
}

}  // namespace

// Exits with 2 when arguments or the data folder are missing, and with 0 when the login succeeded
// or the waiting records were all sent. Anything else gives 1, including an unknown command and a
// submit run that is not killed within its last 60 seconds.
int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const std::string command = argv[1];
    // Without a count, submit finishes no level and goes straight to its frame loop.
    const int count = argc > 3 ? std::atoi(argv[3]) : 0;
    harness::Harness::Options options;
    // Separate runs must find each other's credentials and waiting records, so the harness may not
    // use a private folder here.
    options.isolateDataDir = false;
    harness::Harness harness(options);
    g_harness = &harness;
    const char* dataDir = std::getenv("CARDMATH_DATA_DIR");
    if (!dataDir)
        return 2;
    engine::HttpBackend::Install(std::make_unique<http::CurlHttpBackend>());
    engine::SecretStore::Install(
        std::make_unique<secrets::FileSecretStore>(std::string(dataDir) + "/credentials.json"));
    // Must stay equal to kTestKey in AccountTestBed.cpp, the key of the test server.
    Nodo::ServiceSettings::set_applicationKey("5f4dcc3b5aa765d61d8327deb882cf99");
    GlobalValue::set_serviceHost(std::string("http://127.0.0.1:") + argv[2] + "/");
    DataManager& data = DataManager::instance();
    engine::LifeAnchor owner;
    int status = 1;

    if (command == "login") {
        data.SetUserName("minsu");
        data.SetPassword("pw");
        bool answered = false;
        // An error also ends the wait but leaves the status at 1, as does a login with no answer
        // within 20 seconds.
        data.Login(nullptr, engine::Bind(owner, [&](const std::string&) { answered = true; }),
                   engine::Bind(owner, [&] { answered = true, status = 0; }), nullptr);
        RunUntil([&] { return answered; }, 20);
    } else if (command == "submit") {
        // Each level gets its own 60-second span, 100 seconds after the one before. For i = 2 that
        // is level 3, from 1618531400 to 1618531460.
        for (int i = 0; i < count; ++i) {
            GlobalValue::StartTime = std::to_string(1618531200 + i * 100);
            GlobalValue::EndTime = std::to_string(1618531200 + i * 100 + 60);
            bool answered = false;
            auto answer = engine::Bind(owner, [&] { answered = true; });
            // The content for i = 0 is {"Result":{"PassOrNot":"1"},"Level":1}. Success and error
            // both end the wait, since a record that could not be sent is an expected outcome
            // here; the count printed below tells what is waiting.
            data.Submit(38, i + 1,
                        R"({"Result":{"PassOrNot":"1"},"Level":)" + std::to_string(i + 1) + "}", "",
                        nullptr, engine::Bind(owner, [&](const std::string&) { answered = true; }),
                        answer, nullptr, nullptr);
            RunUntil([&] { return answered; }, 20);
            std::printf("waiting %d\n", data.waitingRecords());
            // Output to a pipe is buffered in full, so without the flush the lines would be lost
            // when the process is killed.
            std::fflush(stdout);
        }
        // Killed here by the test.
        RunUntil([] { return false; }, 60);
    } else if (command == "send") {
        // Success means that the count reached 0 within 20 seconds; the number left is printed
        // either way.
        data.SendWaitingRecords();
        if (RunUntil([&] { return data.waitingRecords() == 0; }, 20))
            status = 0;
        std::printf("waiting %d\n", data.waitingRecords());
    }
    engine::HttpBackend::Install(nullptr);
    return status;
}
