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

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

namespace cardmath::content_check {

namespace fs = std::filesystem;

inline const fs::path kSource = CARDMATH_SOURCE_ASSETS;
inline const fs::path kGenerated = CARDMATH_GENERATED_ASSETS;
inline constexpr int kDraws = 200;  // random questions are checked over this many draws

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
