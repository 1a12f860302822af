// Reading forms in the app's raw style and in proper percent-encoding.
#include "Form.h"

#include <gtest/gtest.h>

#include <map>

namespace cardmath::server {
namespace {

// A row passes only if text parses to exactly these fields; what merely labels the failure output.
struct FormCase {
    const char* what;
    std::string text;
    std::map<std::string, std::string> fields;
};

// A raw & or = can belong to a value, so not each one splits. a=3%2B4=7 divides at its first =
// into a and 3+4=7, and in the encoded row + turns into a space while %2B stays a plus.
TEST(FormTest, ReadsRawAndEncodedFormsAlike) {
    const FormCase cases[] = {
        {"empty", "", {}},
        {"app style",
         R"(a=3%2B4=7&content={"k": "v w", "r":"80%"}&n=민수)",
         {{"a", "3+4=7"}, {"content", R"({"k": "v w", "r":"80%"})"}, {"n", "민수"}}},
        {"percent-encoded",
         "a=3%2B4%3D7&content=%7B%22k%22%3A+%22v+w%22%7D&n=%EB%AF%BC%EC%88%98",
         {{"a", "3+4=7"}, {"content", R"({"k": "v w"})"}, {"n", "민수"}}},
        {"raw & inside a value",
         R"(content={"q":"a & b","x":"1&2"}&sign=ab)",
         {{"content", R"({"q":"a & b","x":"1&2"})"}, {"sign", "ab"}}},
        {"lone % and bad escapes", "a=100%&b=%zz%4", {{"a", "100%"}, {"b", "%zz%4"}}},
        {"empty value and = in value", "a=&b=x=y", {{"a", ""}, {"b", "x=y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto form = Form::Parse(c.text, &error);
        ASSERT_TRUE(form) << error;
        // The loop below looks up expected names only, so a surplus field, say one split off at a
        // raw &, shows up just in this count.
        EXPECT_EQ(form->size(), c.fields.size());
        for (const auto& [name, value] : c.fields) {
            // Has to stop the test, since the next line dereferences the pointer.
            ASSERT_NE(form->Find(name), nullptr) << name;
            EXPECT_EQ(*form->Find(name), value);
        }
    }
}

TEST(FormTest, RefusesAmbiguousForms) {
    const std::pair<std::string, const char*> cases[] = {
        {"a=1&a=2", "twice"},
        {"=1&b=2", "without a name"},
        {"novalue", "without a name"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Form::Parse(text, &error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    }
    // These escapes are well formed but decode to a NUL, a lone Latin-1 byte and a three-byte
    // character cut after two. The error must name the field, which is the text before the first
    // =.
    for (const std::string text : {"name=min%00su", "name=min%FCsu", "content=%E2%82"}) {
        std::string error;
        EXPECT_FALSE(Form::Parse(text, &error)) << text;
        EXPECT_NE(error.find(text.substr(0, text.find('='))), std::string::npos) << error;
    }
    std::string many;
    // The names f0 to f32 differ, so the refusal cannot come from a repeated field.
    for (int i = 0; i < 33; ++i) {
        many += "f" + std::to_string(i) + "=1&";
    }
    // Drops the last &, leaving 33 proper fields and no empty piece at the end.
    many.pop_back();
    std::string error;
    EXPECT_FALSE(Form::Parse(many, &error));
    EXPECT_NE(error.find("too many"), std::string::npos);
}

// The valid and invalid rows meet at the limit: f4 8f bf bf is the last code point, f4 90 80 80
// the one after it.
TEST(FormTest, IsUtf8KeepsToWellFormedText) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"minsu 민수 \xf0\x9f\x98\x80 \x7f", true},
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF
        {"\xfc", false},              // a Latin-1 byte
        {"\xc0\x80", false},          // overlong NUL
        {"\xe0\x80\xaf", false},      // overlong "/"
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // past U+10FFFF
        {"\xea\xb0", false},          // cut short
        {"\xea\x41\x80", false},      // not a continuation byte
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(Form::IsUtf8(text), valid) << testing::PrintToString(std::string(text));
    }
}

}  // namespace
}  // namespace cardmath::server
