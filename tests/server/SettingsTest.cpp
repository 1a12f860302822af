// Where settings come from and which combinations are refused.
#include "Cores.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace cardmath::server {
namespace {

// Settings are filled from a file, the environment and single name-value pairs, where a later step
// replaces an earlier value, so the order of calls is the order of precedence. Bad input is
// refused at two stages: Apply throws for an unknown name or an unreadable value, Validate for
// values Apply took but the server can't use. The core test stands apart: it pins a thread to
// chosen cores and compares UsableCores with their number.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// Thread and hash defaults count the cores the process may run on (taskset, a container's
// CPU set), not the machine's.
TEST(SettingsTest, CoresAreThoseThisProcessMayRunOn) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> cores;
    // The allowed cores need not start at 0: under a CPU set of 4-5 the list is {4, 5}, and
    // pinning to cores 0 and 1 instead would fail.
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &allowed)) {
            cores.push_back(core);
        }
    }
    ASSERT_FALSE(cores.empty());
    for (const std::size_t count : {std::size_t{1}, std::size_t{2}}) {
        if (count > cores.size()) {
            continue;
        }
        // Stays 0 if the pinning fails, which the check below reports, as count is at least 1.
        int seen = 0;
        // A thread of its own, so the test's other threads keep every core.
        std::thread([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (std::size_t i = 0; i < count; ++i) {
                CPU_SET(cores[i], &some);
            }
            if (sched_setaffinity(0, sizeof some, &some) == 0) {
                seen = UsableCores();
            }
        }).join();
        EXPECT_EQ(seen, static_cast<int>(count));
    }
}

TEST(SettingsTest, FileThenEnvironmentThenCommandLine) {
    const std::string path = testing::TempDir() + "/server-settings.conf";
    // The unnamed stream is destroyed at the end of this statement, so the file is written out and
    // closed before LoadFile reads it.
    std::ofstream(path) << "# a comment\nport = 9000\n  time_zone = Asia/Seoul  \n"
                        << "application_key = " << kKey << "\ndatabase=sqlite:/tmp/x.db\n";
    Settings settings;
    settings.LoadFile(path);
    setenv("CARDMATH_SERVER_PORT", "9100", 1);
    settings.LoadEnvironment();
    unsetenv("CARDMATH_SERVER_PORT");
    settings.Apply("token_lifetime_seconds", "60");
    EXPECT_EQ(settings.port, 9100);
    EXPECT_EQ(settings.timeZone, "Asia/Seoul");
    EXPECT_EQ(settings.applicationKey, kKey);
    EXPECT_EQ(settings.tokenLifetimeSeconds, 60);
    EXPECT_NO_THROW(settings.Validate());
}

TEST(SettingsTest, BadValuesAreRefusedWithTheirName) {
    const std::pair<const char*, const char*> bad[] = {
        {"port", "70000"},          {"port", "80x"},
        {"cookie_secure", "maybe"}, {"max_content_bytes", "9000"},
        {"no_such_setting", "1"},
    };
    for (const auto& [name, value] : bad) {
        Settings settings;
        try {
            settings.Apply(name, value);
            ADD_FAILURE() << name << "=" << value << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    // Serving needs the app's key; the admin commands do without one.
    Settings noKey;
    EXPECT_NO_THROW(noKey.Validate(Settings::Use::Admin));
    EXPECT_THROW(noKey.Validate(Settings::Use::Serve), std::invalid_argument);

    const std::pair<const char*, const char*> invalid[] = {
        {"application_key", ""},           {"application_key", "0123456789ABCDEF0123456789ABCDEF"},
        {"database", "mysql:x"},           {"time_zone", "Mars/Olympus"},
        {"time_zone", "../../etc/passwd"},
    };
    for (const auto& [name, value] : invalid) {
        Settings settings;
        // A good key first, so that the database and time zone rows can fail only for their own
        // value; the application_key rows overwrite it.
        settings.applicationKey = kKey;
        settings.Apply(name, value);
        EXPECT_THROW(settings.Validate(), std::invalid_argument) << name << "=" << value;
    }
}

}  // namespace
}  // namespace cardmath::server
