/*
 * These tests pin down the exact results of the stateless helpers for text, checksums, UUIDs,
 * paths, angles and byte scrambling. They need no harness or scene, since each call is checked
 * from its arguments alone. Tables of cases carry the formats with many variants, and the checksum
 * is recomputed step by step beside the helper's result.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ZebEncryptionHelper.h"
#include "framework/ZebGuidHelper.h"
#include "framework/ZebMathHelper.h"
#include "framework/ZebPathHelper.h"
#include "framework/ZebStringHelper.h"

using namespace cardmath;

TEST(ZebStringHelper, FileSizes) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // Units step by 1024 and the fraction is cut, so 1536 bytes, or 1.5 K, gives "1 K". G is the
    // largest unit here: 5 * 2^40 bytes becomes 5120 G, not a larger unit.
    for (const Case& c : std::vector<Case>{{0, "0 B"},
                                           {500, "500 B"},
                                           {1023, "1023 B"},
                                           {1536, "1 K"},
                                           {1048576, "1 M"},
                                           {std::int64_t{5} << 40, "5120 G"}})
        EXPECT_EQ(ZebStringHelper::HumanReadableFileSize(c.bytes), c.text) << c.bytes;
}

TEST(ZebStringHelper, Countdowns) {
    struct Case {
        std::int64_t seconds;
        const char* format;
        const char* text;
    };
    // Formats without a minutes part show just the seconds within the minute, so 75 becomes
    // "15:0", with a colon where the format has a dot. The input is whole seconds, so the fraction
    // digits are zeros. An unknown format gives the text "error".
    for (const Case& c : std::vector<Case>{{75, "#0:00", "1:15"},
                                           {75, "00.0", "15:0"},
                                           {59, "#00:00", "00:59"},
                                           {5, "#0.0", "5:0"},
                                           {5, "00.000", "05:000"},
                                           {605, "#0:00.00", "10:05.00"},
                                           {65, "0:00.000", "1:05.000"},
                                           {65, "mm:ss", "error"}})
        EXPECT_EQ(ZebStringHelper::FormatCountdown(c.seconds, c.format), c.text)
            << c.seconds << " " << c.format;
}

// Text length counts a Latin letter as 1 and a Korean syllable as 2, so the mixed sample below
// gives 3 + 2 * 2 = 7.
TEST(ZebStringHelper, BytesTextsAndPasswords) {
    // 258 is 1 * 256 + 2, and the expected order puts the highest byte first.
    auto bytes = ZebStringHelper::IntToBytes(258);
    EXPECT_EQ(bytes, (Bytes{0, 0, 1, 2}));
    EXPECT_EQ(ZebStringHelper::BytesToInt(bytes), 258);
    EXPECT_EQ(ZebStringHelper::BytesToInt(ZebStringHelper::IntToBytes(-2)), -2);
    EXPECT_EQ(ZebStringHelper::ConcatByteArray({{1}, {}, {2, 3}}), (Bytes{1, 2, 3}));
    // Each Korean syllable takes three bytes in UTF-8, so "ab" starts at byte 6 and is 2 bytes
    // long.
    EXPECT_EQ(ZebStringHelper::BytesToString(ZebStringHelper::StringToBytes("한글ab"), 6, 2), "ab");

    EXPECT_TRUE(ZebStringHelper::IsLegalPassword("abc123XYZ"));
    // The empty text, a space, a hyphen and letters outside ASCII must each be refused.
    for (const char* bad : {"", "ab c", "ab-c", "비밀"})
        EXPECT_FALSE(ZebStringHelper::IsLegalPassword(bad)) << bad;

    // Three Latin letters and two Korean syllables: code points, not bytes.
    EXPECT_EQ(ZebStringHelper::GetTextLength("abc한글"), 7);
    EXPECT_EQ(ZebStringHelper::FormatColor("hi", "ff0000"), "[ff0000]hi[-]");
}

TEST(ZebStringHelper, KeyedChecksum) {
    // If either the data or the key is empty, the checksum is empty as well.
    EXPECT_EQ(ZebStringHelper::ComputeChecksum("", "key"), "");
    EXPECT_EQ(ZebStringHelper::ComputeChecksum("data", ""), "");
    // Worked by hand: D = "ab" (97, 98), P = "k" (107). Positions: 0, then D[(i-1)%2] % 2:
    // 97%2 = 1, 98%2 = 0, ... The sum grows by D[pos] + 107 each step.
    std::string sum = ZebStringHelper::ComputeChecksum("ab", "k");
    ASSERT_EQ(sum.size(), 16u);
    // The sum is kept whole and reduced only for the comparison, modulo 128, so each output byte
    // lies between 0 and 127.
    unsigned running = 0;
    const unsigned char d[] = {97, 98};
    for (int i = 0; i < 16; ++i) {
        // The positions come out as 0, 1, 0, 1 and so on, giving sums of 204, 409 and 613, and
        // bytes of 76, 25 and 101.
        int position = i == 0 ? 0 : d[(i - 1) % 2] % 2;
        running += d[position] + 107;
        EXPECT_EQ(static_cast<unsigned char>(sum[i]), running % 128) << i;
    }
    EXPECT_EQ(static_cast<unsigned char>(sum[0]), (97 + 107) % 128);
    EXPECT_EQ(static_cast<unsigned char>(sum[1]), (97 + 107 + 98 + 107) % 128);
}

// Versions 3 and 5 derive the UUID from an MD5 or SHA-1 hash of namespace and name, so the same
// input gives the same value. The result is 32 lowercase hex digits without hyphens, and the 13th
// digit is the version.
TEST(ZebGuidHelper, NameBasedUuidsMatchKnownValues) {
    // Published values for the DNS namespace and the name "www.example.com".
    EXPECT_EQ(ZebGuidHelper::Create(ZebGuidHelper::DnsNamespace, "www.example.com", 3),
              "5df418813aed351588a72f4a814cf09e");
    EXPECT_EQ(ZebGuidHelper::Create(ZebGuidHelper::DnsNamespace, "www.example.com", 5),
              "2ed6657de927568b95e12665a8aea6a2");
    EXPECT_EQ(ZebGuidHelper::Create(ZebGuidHelper::DnsNamespace, "python.org", 3),
              "6fa459eaee8a3ca4894edb77e160355e");
    EXPECT_EQ(ZebGuidHelper::Create(ZebGuidHelper::DnsNamespace, "python.org", 5),
              "886313e13b8a53729b900c9aee199e5d");
    // Version 4 is not name-based and is refused as out of range, while a malformed namespace is
    // an invalid argument.
    EXPECT_THROW(ZebGuidHelper::Create(ZebGuidHelper::UrlNamespace, "x", 4), std::out_of_range);
    EXPECT_THROW(ZebGuidHelper::Create("not-a-uuid", "x", 5), std::invalid_argument);
}

TEST(ZebPathHelper, Paths) {
    EXPECT_EQ(ZebPathHelper::JoinPath({}), "");
    EXPECT_EQ(ZebPathHelper::JoinPath({"UI"}), "UI");
    EXPECT_EQ(ZebPathHelper::JoinPath({"UI", "Panels", "LoginPanel"}), "UI/Panels/LoginPanel");
    EXPECT_EQ(ZebPathHelper::StripExt("UI/Panels/LoginPanel.prefab"), "UI/Panels/LoginPanel");
    EXPECT_EQ(ZebPathHelper::StripExt("a.b/c"), "a");  // the last "." anywhere
    EXPECT_EQ(ZebPathHelper::StripExt("noext"), "noext");
    // The extension stays on the child name; removing it is left to StripExt.
    EXPECT_EQ(ZebPathHelper::GetChildName("UI/Panels/ReportPanel.prefab"), "ReportPanel.prefab");
    EXPECT_EQ(ZebPathHelper::GetChildName("Plain"), "Plain");
    EXPECT_EQ(ZebPathHelper::GetChildName(""), "");
}

TEST(ZebMathHelper, AnglesAndScrambling) {
    // The angle runs clockwise from the first vector to the second, from 0 up towards 360.
    // Swapping the two therefore turns 270 into 90.
    EXPECT_NEAR(ZebMathHelper::Angle({1, 0}, {0, 1}), 270, 1e-3);
    EXPECT_NEAR(ZebMathHelper::Angle({0, 1}, {1, 0}), 90, 1e-3);
    EXPECT_NEAR(ZebMathHelper::Angle({1, 0}, {-1, 0}), 180, 1e-3);
    EXPECT_NEAR(ZebMathHelper::Angle({1, 0}, {2, 0}), 0, 1e-3);
    EXPECT_TRUE(ZebMathHelper::IsCritical(1.0f));

    std::vector<unsigned char> data{1, 2, 3};
    // The call changes the vector in place: 1 becomes 255 - 1 = 254, 3 becomes 255 - 3 = 252, and
    // the middle byte stays. A second call restores the input, so one function serves both
    // directions.
    ZebEncryptionHelper::EnDecrypt(data);
    EXPECT_EQ(data, (std::vector<unsigned char>{254, 2, 252}));
    ZebEncryptionHelper::EnDecrypt(data);
    EXPECT_EQ(data, (std::vector<unsigned char>{1, 2, 3}));
    // A single byte comes back unchanged.
    std::vector<unsigned char> one{7};
    ZebEncryptionHelper::EnDecrypt(one);
    EXPECT_EQ(one, (std::vector<unsigned char>{7}));
}
