/*
 * Checks the static helpers of OruUtilManager and the form encoder WWWForm by direct calls, with
 * no server involved. Where the exact result is known it is compared with fixed text; signatures
 * and random strings are checked for their shape and for not repeating. Two tests change state
 * that outlives them, the process's TZ variable and the static bCatch, and both put it back before
 * they end.
 */
#include "account/OruUtilManager.h"
#include "common/RequestSignature.h"
#include "engine/LogCapture.h"
#include "engine/WWWForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

namespace {

using engine::WWWForm;
using Nodo::OruUtilManager;

TEST(OruUtilManager, TimeTexts) {
    struct Case {
        std::int64_t seconds;
        const char* clock;
        const char* english;
    };
    // The clock text gains an hours field from 3600 on, while the English text drops parts that
    // are zero: 7260 is 2 * 3600 + 60, so it gives 02:01:00 but 2h 1m, and 0 leaves nothing to
    // print.
    const Case cases[] = {
        {0, "00:00", ""},
        {59, "00:59", "59s"},
        {60, "01:00", "1m"},
        {61, "01:01", "1m 1s"},
        {3600, "01:00:00", "1h"},
        {3661, "01:01:01", "1h 1m 1s"},
        {7260, "02:01:00", "2h 1m"},
        {36000, "10:00:00", "10h"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OruUtilManager::SecondToTimeString(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(OruUtilManager::SecondToTimeStringEn(c.seconds), c.english) << c.seconds;
    }
}

// The local epoch is midnight 1970-01-01 at the zone's standard offset; daylight saving is
// not applied, and the milliseconds argument is ignored.
TEST(OruUtilManager, TsByDateUsesTheStandardOffset) {
    const char* old = std::getenv("TZ");
    // Copied before the first setenv, which may overwrite the memory getenv pointed to.
    const std::string saved = old ? old : "";
    struct Case {
        const char* zone;
        const char* expected;  // 2021-04-16 00:00:00 local
    };
    // Seoul is 9 hours ahead, so its midnight comes 32400 s before UTC's: 1618531200 - 32400 =
    // 1618498800. New York adds 5 * 3600 = 18000 s; daylight time would make that 14400.
    const Case cases[] = {
        {"UTC", "1618531200000"},
        {"Asia/Seoul", "1618498800000"},
        // New York is on daylight time in April; the standard offset (-5 h) is what counts.
        {"America/New_York", "1618549200000"},
    };
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        EXPECT_EQ(OruUtilManager::GetTsByDate(2021, 4, 16, 0, 0, 0, 0), c.expected) << c.zone;
        EXPECT_EQ(OruUtilManager::GetTsByDate(2021, 4, 16, 0, 0, 0, 999), c.expected) << c.zone;
        EXPECT_EQ(OruUtilManager::GetTsByDate10(2021, 4, 16, 0, 0, 0, 5),
                  std::string(c.expected).substr(0, 10))
            << c.zone;
    }
    setenv("TZ", "Asia/Seoul", 1);
    EXPECT_EQ(OruUtilManager::GetTimeStringByTs(1618498800000, "%Y-%m-%d %H:%M"),
              "2021-04-16 00:00");
    // An unset TZ means the system's default zone and an empty one does not, so the unset state is
    // restored as such.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
}

TEST(OruUtilManager, DigestsAndMaxAge) {
    EXPECT_EQ(OruUtilManager::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(OruUtilManager::Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Of two Max-Age attributes the later is expected to count, here 3600 and not 60.
    EXPECT_EQ(OruUtilManager::GetMaxAge("s=1; Max-Age=60; Path=/; Max-Age=3600"), 3600);
    EXPECT_EQ(OruUtilManager::GetMaxAge("s=1; Path=/"), 0);
}

TEST(OruUtilManager, SignaturesNeverRepeat) {
    std::set<std::string> seen;
    // Calls this close together can share a timestamp, so the time alone can't keep the texts
    // apart; insert reports false for a repeat.
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(seen.insert(OruUtilManager::GetTsTc()).second) << "repeated at " << i;
    const std::string query = *seen.begin();
    EXPECT_EQ(query.rfind("app_key=", 0), 0u) << query;
    EXPECT_NE(query.find("&timestamp="), std::string::npos);
    EXPECT_NE(query.find("&sign="), std::string::npos);
}

TEST(OruUtilManager, RandomStringDrawsFromTheAskedAlphabet) {
    EXPECT_EQ(OruUtilManager::GetRandomString(0, true, true, true, true, ""), "");
    const std::string digits = OruUtilManager::GetRandomString(400, true, false, false, false, "");
    ASSERT_EQ(digits.size(), 400u);
    std::set<char> used(digits.begin(), digits.end());
    // With uniform draws the chance that some digit is missing is about 10 * 0.9^400, near 5e-18.
    EXPECT_EQ(used.size(), 10u) << "400 draws of 10 digits leave none out";
    for (char c : OruUtilManager::GetRandomString(200, false, false, false, true, "xy"))
        EXPECT_TRUE(c == 'x' || c == 'y' || std::ispunct(static_cast<unsigned char>(c))) << c;
    EXPECT_NE(OruUtilManager::GetRandomString(32, true, true, true, false, ""),
              OruUtilManager::GetRandomString(32, true, true, true, false, ""));
}

TEST(OruUtilManager, TryCatchStopsAndLogsWhileCatching) {
    engine::LogCapture log;
    OruUtilManager::TryCatch([] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(log.Contains("nodo catch error: boom")) << log.Text();
    OruUtilManager::TryCatch(nullptr);
    // With the flag off the exception must reach the caller. The flag is static, so it is switched
    // back on below for the tests that follow.
    OruUtilManager::bCatch = false;
    EXPECT_THROW(OruUtilManager::TryCatch([] { throw std::runtime_error("x"); }),
                 std::runtime_error);
    OruUtilManager::bCatch = true;
}

// Values that would forge or mangle fields in a raw form arrive as themselves.
TEST(WWWForm, EncodesEveryValue) {
    struct Case {
        const char* value;
        const char* encoded;
    };
    // A percent sign must itself become %25: left alone, 100%41 would be decoded as 100A. A space
    // turns into %20, and the Korean syllable into one escape for each of its three UTF-8 bytes.
    const Case cases[] = {
        {"a=1+2", "a%3D1%2B2"}, {"x&plan_id=9", "x%26plan_id%3D9"},
        {"100%41", "100%2541"}, {R"({"A": "b c"})", "%7B%22A%22%3A%20%22b%20c%22%7D"},
        {"세", "%EC%84%B8"},    {"Az09-._~", "Az09-._~"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WWWForm::Encode(c.value), c.encoded) << c.value;
    WWWForm form;
    form.Add("name", "kim&x=1").Add("stage_num", std::int64_t{3});
    EXPECT_EQ(form.Text(), "name=kim%26x%3D1&stage_num=3");
    // The signature step's "+" rule finds nothing left to change.
    EXPECT_EQ(cardmath::RequestSignature::SignedForm(form.Text(), "k", "d", 1).substr(0, 28),
              "name=kim%26x%3D1&stage_num=3");
}

}  // namespace
