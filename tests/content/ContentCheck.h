#pragma once

// The shipped content, loaded once for the content checks, and what they share.
#include "content/MyDataManager.h"
#include "content/SubjectData.h"
#include "content/SummaryData.h"
#include "content/TextList.h"
#include "courses/ArithmeticQuestion.h"
#include "courses/CalculateStringExpression.h"
#include "courses/DigitalPronunciation.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "engine/ResourceRoots.h"
#include "engine/Utf8.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>

namespace cardmath::content_check {

namespace fs = std::filesystem;

inline const fs::path kSource = CARDMATH_SOURCE_ASSETS;
inline const fs::path kGenerated = CARDMATH_GENERATED_ASSETS;
inline constexpr int kDraws = 200;  // random questions are checked over this many draws

// What the play screens can show and a young child can do, as the checks assume it.
// A generated counting array puts 5 things in a row and 4 rows on a portrait screen (256 px
// pictures at 100 px a world unit step 2.25 units a row on a 10.24-unit-high view); painted
// scenes shrink their things to fit.
inline constexpr int kArrayThings = 20;
inline constexpr int kPaintedThings = 25;
// The dot grid: 10 rows, 9 dots a row after the title; each side is one card (1-9).
inline constexpr int kGridRows = 10;
inline constexpr int kGridCols = 9;
// A level icon shows two short lines of caption.
inline constexpr int kCaptionChars = 12;
// Pace of a five-year-old in a timed level: every answer costs a round of about 10 s
// (question shown or spoken, the 1 s waiting ring, the cartoon, clearing the pad); counting
// takes 1 s a thing; each operation of an equation 12 s of thinking and laying cards.
inline constexpr int kRoundSeconds = 10;
inline constexpr int kSecondsPerThing = 1;
inline constexpr int kSecondsPerOperation = 12;

// Every text a question can turn into: spaces removed and each "r(min,max)" replaced, left
// to right, by every value of [min, max) in turn. A placeholder that can draw nothing
// (min >= max) fails the test and is expanded as the generator draws it, to min.
inline std::vector<std::string> AllDraws(const std::string& text, const std::string& where) {
    std::string q;
    for (char c : text)
        if (c != ' ')
            q.push_back(c);
    static const std::regex placeholder(R"(r\((\d+),(\d+)\))");
    std::smatch m;
    if (!std::regex_search(q, m, placeholder))
        return {q};
    const int lo = std::stoi(m[1]);
    const int hi = std::stoi(m[2]);
    EXPECT_LT(lo, hi) << where << ": " << m[0] << " draws nothing";
    std::vector<std::string> all;
    for (int v = lo; v < std::max(hi, lo + 1); ++v) {
        auto rest = AllDraws(std::string(m.suffix()), where);
        for (const auto& r : rest)
            all.push_back(std::string(m.prefix()) + std::to_string(v) + r);
    }
    return all;
}

// A child works an expression step by step: every division must come out whole (and
// never by 0), and no step (a bracket, or the running result before each + or -) may go
// below zero.
inline void ExpectWholeSteps(const std::string& e, const std::string& where) {
    auto value = [&](const std::string& part) {
        int32_t v = 0;
        EXPECT_TRUE(CalculateStringExpression::Calculate(part, v)) << where << ": " << part;
        return v;
    };
    int depth = 0;
    for (size_t p = 0; p < e.size(); ++p) {
        const char c = e[p];
        if (c == '(') {
            const size_t close = e.find(')', p);
            ASSERT_NE(close, std::string::npos) << where << ": " << e;
            EXPECT_GE(value(e.substr(p, close + 1 - p)), 0) << where << ": " << e;
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if ((c == '+' || c == '-') && depth == 0 && p > 0) {
            EXPECT_GE(value(e.substr(0, p)), 0) << where << " goes below zero: " << e;
        } else if (c == '/') {
            size_t from = p;  // the term divided: back to a + or - outside brackets
            for (int d = 0; from > 0; --from) {
                const char b = e[from - 1];
                if (b == ')')
                    ++d;
                else if (b == '(' && d-- == 0)
                    break;
                else if (d == 0 && (b == '+' || b == '-'))
                    break;
            }
            size_t to = p + 1;  // the divisor: a number or a bracket
            if (to < e.size() && e[to] == '(')
                to = e.find(')', to) + 1;
            else
                while (to < e.size() && e[to] >= '0' && e[to] <= '9')
                    ++to;
            const int32_t divisor = value(e.substr(p + 1, to - p - 1));
            EXPECT_NE(divisor, 0) << where << " divides by zero: " << e;
            if (divisor != 0) {
                EXPECT_EQ(value(e.substr(from, p - from)) % divisor, 0)
                    << where << " leaves a remainder: " << e;
            }
        }
    }
}

inline std::string Background(int n) {
    char id[16];
    std::snprintf(id, sizeof id, "b%04d", n);
    return id;
}

class ContentCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::ResourceRoots::Set({kSource});
        engine::LogCapture log;
        MyDataManager::instance().InitializeData();
        s_loadErrors = log.Count("", engine::LogLevel::Error);
        s_clips = DerivedClips();
    }
    static void TearDownTestSuite() { engine::ResourceRoots::Reset(); }
    void SetUp() override { engine::Random::InitState(2024); }

    static MyDataManager& data() { return MyDataManager::instance(); }

    using ArithmeticLevels = std::vector<PlusMutiplyLevelData::LevelInfo>;
    static std::vector<std::pair<std::string, const ArithmeticLevels*>> ArithmeticTables() {
        return {{"PlusSubtract", &data().plusSubLevelData},
                {"MultiplyDivision", &data().mulDivLevelData},
                {"Instract", &data().instractLevelData}};
    }

    // Every clip the asset tool generates from the tables (names under "Audios/").
    static std::set<std::string> DerivedClips() {
        std::set<std::string> clips;
        for (const auto& group : data().thingsData)
            for (const auto& thing : group.items)
                clips.insert("Things/" + thing.objectAudioID);
        for (const auto& unit : data().unitsData)
            clips.insert("Units/" + unit.audioID);
        for (const auto& q : data().questionsData)
            for (size_t k = 0; k < q.sentenceAudioID.size() && k < q.sentenceStr.size(); ++k)
                if (!q.sentenceStr[k].empty())
                    clips.insert("Application/" + q.sentenceAudioID[k]);
        std::ifstream in(kSource / "ConfigData/SpeechLines.json");
        auto lines = nlohmann::json::parse(in, nullptr, false);
        if (lines.is_array())
            for (const auto& line : lines)
                if (line.value("text", "") != "")
                    clips.insert(line.value("clip", ""));
        return clips;
    }

    static void ExpectClip(const std::string& clip, const std::string& where) {
        EXPECT_TRUE(s_clips.count(clip)) << where << " needs the clip Audios/" << clip;
    }

    static void ExpectSpokenNumber(int32_t n, bool withUnit, const std::string& where) {
        const char* folder = withUnit ? "Numbers2/" : "Numbers1/";
        for (const auto& piece : DigitalPronunciation::GetPronunciation(n, withUnit))
            ExpectClip(folder + piece, where);
    }

    static bool IsBackground(const std::string& id) {
        for (int n = 1; n <= 9; ++n)
            if (id == Background(n))
                return true;
        return false;
    }

    static inline int s_loadErrors = 0;
    static inline std::set<std::string> s_clips;
};

}  // namespace cardmath::content_check
