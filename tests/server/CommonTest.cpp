// Digests, the request signature and the reply envelope shared with the app.
#include "common/Digest.h"
#include "common/JsonEnvelope.h"
#include "common/RequestSignature.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

TEST(DigestTest, KnownVectors) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("password"), "5f933566e6a228758725650790720349");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // UTF-8 bytes are hashed as they are.
    EXPECT_EQ(Md5Hex("민수"), "9ab5ac30c13479bb28fb6981fc552e8b");
    // Sixteen bytes make 32 hexadecimal digits. Two equal draws of 128 random bits are too
    // unlikely to disturb the next check.
    EXPECT_EQ(RandomHex(16).size(), 32u);
    EXPECT_NE(RandomHex(16), RandomHex(16));
}

// Both signed forms end in the same signature although their fields differ: it covers the key, the
// device and the timestamp, not the form.
TEST(RequestSignatureTest, SignedFormMatchesTheWireFormat) {
    // sha1("0123456789abcdef0123456789abcdef" "dev-7" "1618531200123"), computed with sha1sum.
    const std::string sign = "20da3f526821082d47419b616d79c26a57167575";
    EXPECT_EQ(
        RequestSignature::Digest("0123456789abcdef0123456789abcdef", "dev-7", "1618531200123"),
        sign);
    // With an empty form the signature fields come first, without a leading "&".
    EXPECT_EQ(RequestSignature::SignedForm("", "0123456789abcdef0123456789abcdef", "dev-7",
                                           1618531200123),
              "app_key=dev-7&timestamp=1618531200123&sign=" + sign);
    // Only "+" is escaped, since it would be read as a blank in a form. Quotes, braces and real
    // blanks stay as they are.
    EXPECT_EQ(
        RequestSignature::SignedForm(R"(a=1+2&b={"x": "y z"})", "0123456789abcdef0123456789abcdef",
                                     "dev-7", 1618531200123),
        R"(a=1%2B2&b={"x": "y z"}&app_key=dev-7&timestamp=1618531200123&sign=)" + sign);
}

// A result that is a string lands in resultText, and an object is kept as JSON text in resultJson,
// with resultIsText telling which to read.
TEST(JsonEnvelopeTest, ParsesEveryResultShape) {
    const auto text = JsonEnvelope::Parse(JsonEnvelope::WithText("FAIL", "Token Unsettle"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->status, "FAIL");
    EXPECT_TRUE(text->resultIsText);
    EXPECT_EQ(text->resultText, "Token Unsettle");

    const auto object = JsonEnvelope::Parse(R"({"status":"SUCCESS","result":{"token":"t"}})");
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->resultIsText);
    EXPECT_EQ(object->resultJson, R"({"token":"t"})");

    // Three kinds of reply give no envelope: text that is not JSON, an object without a status,
    // and a status that is a number instead of a string.
    EXPECT_FALSE(JsonEnvelope::Parse("<html>"));
    EXPECT_FALSE(JsonEnvelope::Parse(R"({"result":1})"));
    EXPECT_FALSE(JsonEnvelope::Parse(R"({"status":429})"));
    EXPECT_EQ(JsonQuote("say \"hi\"\n"), R"("say \"hi\"\n")");
}

}  // namespace
}  // namespace cardmath
