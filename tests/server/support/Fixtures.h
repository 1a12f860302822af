#pragma once

#include "PgCluster.h"
#include "TestServer.h"
#include "common/Digest.h"
#include "common/JsonEnvelope.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace cardmath::server::test {

// A play record as the app writes it, with what makes a raw form hard: quotes, blanks,
// Korean text, "+" in an answer and "%" in a rate.
inline const std::string kRecord =
    R"({"Items":[{"Id":"0","Question":"세 더하기 넷은?","Student Answer":"3+4=7",)"
    R"("Correct Answer":"3+4=7","Start Time":"1618500000","Learning Time":"4","PassOrNot":"1"}],)"
    R"("Result":{"Achievement Rate":"100%","Start Time":"1618500000","Learning Time":"12",)"
    R"("PassOrNot":"1"}})";

// The same record of a failed level.
inline std::string FailedRecord() {
    std::string record = kRecord;
    record.replace(record.rfind(R"("PassOrNot":"1")"), 15, R"("PassOrNot":"0")");
    return record;
}

// The form of a play submission as the app sends it.
inline std::string SubmitForm(const std::string& token, std::int64_t start, int subject, int stage,
                              const std::string& content) {
    return "app_id=4&api_token=" + token + "&start_time=" + std::to_string(start) +
           "&end_time=" + std::to_string(start + 60) + "&subject_id=" + std::to_string(subject) +
           "&stage_num=" + std::to_string(stage) + "&content=" + content;
}

// Runs each test against both databases; PostgreSQL is skipped when not installed.
class BackendTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres && !PgCluster::Available()) {
            GTEST_SKIP() << "PostgreSQL server binaries not found in " << PgCluster::BinDir()
                         << " (Debian package postgresql): PostgreSQL run skipped";
        }
        m_database = NewDatabase(GetParam(), m_dir);
        server = std::make_unique<TestServer>(m_database, Tune(TestServer::Defaults()));
    }

    // Tests change settings here.
    virtual Settings Tune(Settings settings) { return settings; }

    // Logs in as the app does and returns the token; the client keeps the cookie.
    std::string Login(WireClient& client, const std::string& name, const std::string& password) {
        const auto reply =
            client.Post("login", "name=" + name + "&password=" + Md5Hex(password), false, true);
        const auto json = nlohmann::json::parse(reply.body);
        EXPECT_EQ(json.at("status"), "SUCCESS") << reply.body;
        return json.at("result").at("token").get<std::string>();
    }

    static JsonEnvelope Envelope(const HttpReply& reply) {
        auto envelope = JsonEnvelope::Parse(reply.body);
        EXPECT_TRUE(envelope.has_value()) << "not an envelope: " << reply.body;
        return envelope.value_or(JsonEnvelope{});
    }

    TempDir m_dir;
    std::string m_database;
    std::unique_ptr<TestServer> server;
};

inline std::string ParamName(const testing::TestParamInfo<Backend>& info) {
    return BackendName(info.param);
}

}  // namespace cardmath::server::test
