// The app's client through the TLS-terminating proxy configuration in server/deploy:
// certificates are checked, the Secure session cookie comes back, records arrive.
#include "ServiceFixture.h"
#include "engine/HttpBackend.h"
#include "platform/http/CurlHttpBackend.h"
#include "shell/GlobalValue.h"
#include "support/TlsProxy.h"

#include <gtest/gtest.h>

namespace cardmath::account::test {
namespace {

const std::string kProxiedRecord =
    R"({"Items":[],"Result":{"Achievement Rate":"100%","PassOrNot":"1"}})";

class TlsProxyTest : public ServiceTest {
protected:
    server::Settings Tune(server::Settings settings) override {
        settings.cookieSecure = true;
        // The proxy runs on this machine, so its connections reach the service from the loopback
        // address.
        settings.trustedProxy = "127.0.0.1";
        return settings;
    }
    void SetUp() override {
        // Tested before the base SetUp, so a skip starts nothing. TearDown still runs after a
        // skip; proxy is then null and its reset does nothing.
        if (!server::test::TlsProxy::Available()) {
            GTEST_SKIP() << "nginx or openssl not installed (Debian packages nginx-light, openssl)";
        }
        ServiceTest::SetUp();
        // Comes after the base SetUp because it needs the port of the running server.
        proxy = std::make_unique<server::test::TlsProxy>(CARDMATH_NGINX_SITE, server->port());
    }
    void TearDown() override {
        ServiceTest::TearDown();
        proxy.reset();
    }
    // Points later requests at the proxy under the given name and installs an HTTP client that
    // trusts caFile; an empty path leaves the system's authorities. Call it before Login, once
    // SetUp has made the proxy.
    void Through(const std::string& hostName, std::string caFile) {
        GlobalValue::set_serviceHost("https://" + hostName + ":" + std::to_string(proxy->port()) +
                                     "/");
        engine::HttpBackend::Install(std::make_unique<http::CurlHttpBackend>(std::move(caFile)));
    }

    std::unique_ptr<server::test::TlsProxy> proxy;
};

TEST_F(TlsProxyTest, TheAppLogsInAndSubmitsOverHttps) {
    Through("127.0.0.1", proxy->certificate());
    const auto login = Login();
    ASSERT_EQ(login->success, 1) << login->error.value_or("") << "\n" << proxy->ErrorLog();
    // The attribute shows that the cookieSecure setting from Tune reached the client's stored
    // cookie through the proxy.
    EXPECT_NE(data.GetSession().find("; Secure"), std::string::npos) << data.GetSession();
    const auto submit = Submit(38, 1, kProxiedRecord);
    EXPECT_EQ(submit->success, 1) << submit->error.value_or("");
    EXPECT_EQ(StoredRecords(), 1u);
    EXPECT_NE(server->ReadLog().find("/login"), std::string::npos) << "the service logs requests";
}

// Certificate checking stays on: an authority the client does not trust, or a name the
// certificate does not carry, stops the login before it reaches the service.
TEST_F(TlsProxyTest, AnUntrustedOrMisnamedCertificateIsRefused) {
    struct Case {
        const char* what;
        const char* host;
        bool trustCertificate;
    };
    // Each case breaks one condition: the first keeps the name that works in the test above and
    // drops the trust, the second keeps the trust and changes the name.
    const Case cases[] = {
        {"the system's authorities only", "127.0.0.1", false},
        {"a name the certificate does not hold", "localhost", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Through(c.host, c.trustCertificate ? proxy->certificate() : "");
        const auto login = Login();
        EXPECT_EQ(login->success, 0);
        EXPECT_TRUE(login->error);
    }
    // Read after both cases; the test above shows that a login that gets through does leave /login
    // in this log.
    EXPECT_EQ(server->ReadLog().find("/login"), std::string::npos) << "a login got through";
}

}  // namespace
}  // namespace cardmath::account::test
