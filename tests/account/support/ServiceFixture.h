#pragma once

#include "AccountTestBed.h"
#include "account/DataManager.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace cardmath::account::test {

// What an operation's callbacks reported.
struct Answers {
    int loading = 0;
    int success = 0;
    int hidden = 0;
    int tokenExpired = 0;
    std::optional<std::string> error;
    bool answered() const { return success > 0 || error || tokenExpired > 0; }
};

// The app against the real cardmath-server on loopback (SQLite), with one student
// "minsu" whose account is stored on the device.
class ServiceTest : public testing::Test {
protected:
    static constexpr const char* kName = "minsu";
    static constexpr const char* kPassword = "pw+1 &=%41";

    void SetUp() override;
    void TearDown() override;
    // Tests change the server's settings here.
    virtual server::Settings Tune(server::Settings settings) { return settings; }
    void StartServer();
    void StopServer() {
        bed.ResetHttp();
        server.reset();
    }

    // Runs Login and waits for its answer.
    std::shared_ptr<Answers> Login();
    // Runs Submit with the level times set and waits for its answer.
    std::shared_ptr<Answers> Submit(int subject, int stage, const std::string& content,
                                    const std::string& planId = "", bool withTokenHandler = false);
    std::shared_ptr<Answers> StartSubmit(int subject, int stage, const std::string& content,
                                         const std::string& planId, bool withTokenHandler);
    std::size_t StoredRecords();
    const SummaryData& texts() { return DataManager::instance().GetSummaryData(0); }

    AccountTestBed bed;
    server::test::TempDir dir;
    std::string database;
    std::unique_ptr<server::test::TestServer> server;
    std::int64_t studentId = 0;
    engine::LifeAnchor owner;
    DataManager& data = DataManager::instance();
};

}  // namespace cardmath::account::test
