// Checks the shipped content: every level parses in its display mode, every expression
// evaluates to an answer a child can lay with cards, and every thing, group, background,
// word problem and clip that the courses will ask for exists.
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

namespace cardmath {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = CARDMATH_SOURCE_ASSETS;
const fs::path kGenerated = CARDMATH_GENERATED_ASSETS;
constexpr int kDraws = 200;  // random questions are checked over this many draws

std::string Background(int n) {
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

TEST_F(ContentCheck, EveryTableLoadsWithoutErrors) {
    EXPECT_EQ(s_loadErrors, 0);
    EXPECT_FALSE(data().countLevelData.empty());
    EXPECT_FALSE(data().plusSubLevelData.empty());
    EXPECT_FALSE(data().mulDivLevelData.empty());
    EXPECT_FALSE(data().instractLevelData.empty());
    size_t things = 0;
    for (const auto& g : data().thingsData)
        things += g.items.size();
    std::cout << "content: " << data().thingsData.size() << " groups, " << things << " things, "
              << data().unitsData.size() << " units, " << data().questionsData.size()
              << " word problems\n";
    auto report = [](const char* name, const auto& levels) {
        size_t items = 0;
        for (const auto& l : levels)
            items += l.items.size();
        std::cout << "content: " << name << " " << levels.size() << " levels, " << items
                  << " questions\n";
    };
    report("CountNumber", data().countLevelData);
    report("PlusSubtract", data().plusSubLevelData);
    report("MultiplyDivision", data().mulDivLevelData);
    report("Instract", data().instractLevelData);
}

TEST_F(ContentCheck, EveryLanguageHasEveryInterfaceTextAndOneTitlePerCourse) {
    for (const char* lang : {"EN", "KO"}) {
        auto summary = SummaryData::GetData(lang);
        ASSERT_EQ(summary.size(), 1u) << lang;
#define CARDMATH_EXPECT_TEXT(member, key) \
    EXPECT_FALSE(summary[0].member.empty()) << lang << " has no text for " << key;
        CARDMATH_SUMMARY_FIELDS(CARDMATH_EXPECT_TEXT)
#undef CARDMATH_EXPECT_TEXT
        auto subjects = SubjectData::GetData(lang);
        ASSERT_EQ(subjects.size(), 6u) << lang << ": one title per course, in course order";
        for (const auto& s : subjects)
            EXPECT_FALSE(s.title.empty()) << lang;
    }
}

TEST_F(ContentCheck, ThingsHaveUniqueIdsNamesUnitsAndPictures) {
    std::set<std::string> ids;
    std::set<std::string> groups;
    std::set<std::string> units;
    for (const auto& u : data().unitsData)
        units.insert(u.unitName);
    for (const auto& group : data().thingsData) {
        EXPECT_EQ(group.groupID.rfind('z', 0), 0u) << group.groupID;
        EXPECT_TRUE(groups.insert(group.groupID).second) << "duplicate group " << group.groupID;
        EXPECT_GE(group.items.size(), 3u)
            << "random counting takes three things of " << group.groupID;
        for (const auto& t : group.items) {
            EXPECT_TRUE(ids.insert(t.objectID).second) << "duplicate thing " << t.objectID;
            EXPECT_EQ(t.objectID.size(), 4u) << t.objectID;
            EXPECT_EQ(t.objectID[0], 'w') << t.objectID;
            EXPECT_FALSE(t.objectName.empty()) << t.objectID;
            EXPECT_FALSE(t.objectAudioID.empty()) << t.objectID;
            EXPECT_TRUE(units.count(t.objectUnit)) << t.objectID << " unit " << t.objectUnit;
        }
    }
    std::ifstream tsv(kSource / "art/things-emoji.tsv");
    ASSERT_TRUE(tsv) << "the emoji map is missing";
    std::set<std::string> pictured;
    std::string id, codepoint;
    while (tsv >> id >> codepoint) {
        EXPECT_TRUE(ids.count(id)) << "emoji map names an unknown thing " << id;
        EXPECT_TRUE(pictured.insert(id).second) << "thing pictured twice " << id;
    }
    EXPECT_EQ(pictured, ids) << "every thing needs exactly one picture";
}

TEST_F(ContentCheck, WordProblemsHaveSevenSentencesAndUniqueClips) {
    std::set<std::string> clipIds;
    for (const auto& q : data().questionsData) {
        ASSERT_EQ(q.sentenceAudioID.size(), 7u);
        ASSERT_EQ(q.sentenceStr.size(), 7u) << q.sentenceAudioID[0];
        EXPECT_FALSE(q.sentenceStr[0].empty()) << q.sentenceAudioID[0];
        EXPECT_FALSE(q.sentenceStr[6].empty()) << q.sentenceAudioID[0] << " asks nothing";
        for (const auto& clip : q.sentenceAudioID)
            EXPECT_TRUE(clipIds.insert(clip).second) << "duplicate clip id " << clip;
    }
}

TEST_F(ContentCheck, NarratorCanSayEveryNumberUpToNineHundredNinetyNine) {
    for (int32_t n = 0; n < 1000; ++n) {
        ExpectSpokenNumber(n, false, "number " + std::to_string(n));
        ExpectSpokenNumber(n, true, "number " + std::to_string(n) + " with a unit");
    }
    for (const char* op : {"plus", "substract", "multiply", "divided"})
        ExpectClip(std::string("Operation/") + op, "spoken results");
    ExpectClip("Numbers1/ZeroIsNothing", "the zero message");
    ExpectClip("Units/m0501", "the counting question");
}

TEST_F(ContentCheck, CountingLevelsShowThingsThatExistAndCanBeCounted) {
    const auto& levels = data().countLevelData;
    for (size_t l = 0; l < levels.size(); ++l) {
        const auto& level = levels[l];
        const std::string where = "CountNumber level " + std::to_string(l + 1);
        EXPECT_EQ(level.index, static_cast<int>(l + 1)) << where;
        EXPECT_FALSE(level.describe.empty()) << where;
        EXPECT_FALSE(level.items.empty()) << where;
        EXPECT_TRUE(level.cardType & 1) << where << " must accept number cards";
        if (level.isLimitTime) {
            EXPECT_GT(level.timePerItem, 0.0f) << where;
        }
        for (size_t i = 0; i < level.items.size(); ++i) {
            const auto& item = level.items[i];
            const std::string at = where + " item " + std::to_string(i + 1);
            if (item.isRandom) {
                EXPECT_FALSE(item.isThingsOnBackground) << at << ": a painted item is fixed";
                const auto* group = data().FindGroup(item.thingsGroupID);
                ASSERT_NE(group, nullptr) << at << " group " << item.thingsGroupID;
                EXPECT_EQ(data().GetRandomThingID(item.thingsGroupID, 3).size(), 3u) << at;
                for (int d = 0; d < kDraws; ++d) {
                    int32_t n = item.GetRandomThingCount();
                    ASSERT_GE(n, 1) << at << " randomThingCount " << item.randomThingCount;
                    ASSERT_LE(n, 3) << at << " counts for more kinds than it can show";
                }
                for (const auto& t : group->items)
                    ExpectClip("Things/" + t.objectAudioID, at);
            } else {
                auto ids = item.GetThingIDs();
                auto counts = item.GetThingCounts();
                ASSERT_FALSE(ids.empty()) << at;
                ASSERT_EQ(ids.size(), counts.size()) << at;
                int total = 0;
                for (int32_t c : counts)
                    total += c;
                EXPECT_LE(total, 25) << at << ": too many things for one screen";
                for (size_t k = 0; k < ids.size(); ++k) {
                    ASSERT_NE(data().FindThing(ids[k]), nullptr) << at << " thing " << ids[k];
                    EXPECT_GE(counts[k], 1) << at;
                    EXPECT_LE(counts[k], 20) << at;
                    ExpectClip("Things/" + data().GetThingAudio(ids[k]), at);
                }
            }
            if (item.isThingsOnBackground) {
                char id[16];
                std::snprintf(id, sizeof id, "c%02d%02d", static_cast<int>(l + 1),
                              static_cast<int>(i + 1));
                EXPECT_EQ(item.backgroundID, id) << at << ": a painted background is its own";
            } else {
                EXPECT_TRUE(IsBackground(item.backgroundID)) << at << " " << item.backgroundID;
            }
        }
    }
}

// Every operator assignment of the "b" places; true when one makes the equation hold.
bool SomeOperatorsMakeItTrue(const std::string& q) {
    size_t at = q.find('b');
    if (at == std::string::npos) {
        auto eq = q.find('=');
        int32_t left = 0;
        return CalculateStringExpression::Calculate(q.substr(0, eq), left) &&
               std::to_string(left) == q.substr(eq + 1);
    }
    for (char op : std::string("+-*/")) {
        std::string filled = q;
        filled[at] = op;
        if (SomeOperatorsMakeItTrue(filled))
            return true;
    }
    return false;
}

void CheckArithmeticItem(const PlusMutiplyLevelData::LevelInfo& level,
                         const PlusMutiplyLevelData::ItemInfo& item, const std::string& at,
                         MyDataManager& data, const std::set<std::string>& clips) {
    auto expectClip = [&](const std::string& clip) {
        EXPECT_TRUE(clips.count(clip)) << at << " needs the clip Audios/" << clip;
    };
    auto expectSaid = [&](int32_t n, bool unit) {
        for (const auto& piece : DigitalPronunciation::GetPronunciation(n, unit))
            expectClip((unit ? "Numbers2/" : "Numbers1/") + piece);
    };
    switch (level.displayMode) {
        case ItemStyle::Things: {
            const std::string& thing = item.thingsIDGroup;
            if (!thing.empty() && thing[0] == 'z') {
                EXPECT_EQ(data.GetRandomThingID(thing, 1).size(), 1u) << at << " group " << thing;
            } else {
                EXPECT_NE(data.FindThing(thing), nullptr) << at << " thing " << thing;
            }
            for (int d = 0; d < kDraws; ++d) {
                std::string q = ArithmeticQuestion::Normalize(item.questions);
                auto eq = q.find('=');
                ASSERT_NE(eq, std::string::npos) << at << " " << q;
                std::string left = q.substr(0, eq);
                auto n = ArithmeticQuestion::SplitNumbers(left);
                ASSERT_EQ(n.size(), 2u) << at << " " << q;
                bool plus = left.find('+') != std::string::npos;
                ASSERT_TRUE(plus || left.find('-') != std::string::npos) << at << " " << q;
                EXPECT_GE(n[1], 0) << at << " " << q;
                EXPECT_GE(plus ? n[0] : n[0] - n[1], 0) << at << " " << q;
                EXPECT_LE(plus ? n[0] + n[1] : n[0], 10) << at << " too many things: " << q;
                expectSaid(plus ? n[0] + n[1] : n[0] - n[1], false);
            }
            break;
        }
        case ItemStyle::Points:
            for (int d = 0; d < kDraws; ++d) {
                std::string q = ArithmeticQuestion::Normalize(item.questions);
                ASSERT_EQ(q.find('='), std::string::npos) << at << " " << q;
                auto n = ArithmeticQuestion::SplitNumbers(q);
                ASSERT_EQ(n.size(), 2u) << at << " " << q;
                for (int32_t v : n) {
                    EXPECT_GE(v, 1) << at << " " << q;
                    EXPECT_LE(v, 9) << at << " one card per side: " << q;
                }
                expectSaid(n[0] * n[1], false);
            }
            break;
        case ItemStyle::Formula:
            for (int d = 0; d < kDraws; ++d) {
                std::string q = ArithmeticQuestion::Normalize(item.questions);
                ASSERT_EQ(q.find_first_not_of("0123456789+-*/=()ab"), std::string::npos)
                    << at << " " << q;
                ASSERT_EQ(std::count(q.begin(), q.end(), '='), 1) << at << " " << q;
                auto places = std::count(q.begin(), q.end(), 'a');
                ASSERT_LE(places, 1) << at << " the solver knows one unknown: " << q;
                if (places == 0) {
                    EXPECT_NE(q.find('b'), std::string::npos) << at << " nothing to fill: " << q;
                    EXPECT_TRUE(SomeOperatorsMakeItTrue(q)) << at << " " << q;
                    continue;
                }
                EXPECT_EQ(q.find('b'), std::string::npos) << at << " mixes places: " << q;
                auto a = ArithmeticQuestion::SolveFormula(q);
                ASSERT_TRUE(a.has_value()) << at << " unsolvable: " << q;
                EXPECT_GE(*a, 0) << at << " " << q;
                EXPECT_LE(*a, 99) << at << " " << q;
                std::string filled = q;
                filled.replace(filled.find('a'), 1, std::to_string(*a));
                EXPECT_TRUE(SomeOperatorsMakeItTrue(filled))
                    << at << " the solved formula is false: " << filled;
                int32_t value = 0;
                ASSERT_TRUE(
                    CalculateStringExpression::Calculate(filled.substr(0, filled.find('=')), value))
                    << at << " " << filled;
                expectSaid(value, false);
            }
            break;
        case ItemStyle::Text: {
            EXPECT_FALSE(item.questions.empty()) << at;
            EXPECT_FALSE(item.detailedAnswers.empty()) << at;
            auto answer = TextList::ToInt(item.answers);
            ASSERT_TRUE(answer.has_value()) << at << " answers " << item.answers;
            EXPECT_GE(*answer, 0) << at;
            break;
        }
        case ItemStyle::TextCartoon: {
            const auto* problem = data.GetQuestionsData(item.questions);
            ASSERT_NE(problem, nullptr) << at << " word problem " << item.questions;
            for (size_t k = 0; k < problem->sentenceStr.size(); ++k)
                if (!problem->sentenceStr[k].empty())
                    expectClip("Application/" + problem->sentenceAudioID[k]);
            for (int d = 0; d < kDraws; ++d) {
                std::string q = ArithmeticQuestion::Normalize(item.applicationData);
                auto eq = q.find('=');
                ASSERT_NE(eq, std::string::npos) << at << " " << q;
                std::string e = q.substr(0, eq);
                int32_t v = 0;
                ASSERT_TRUE(CalculateStringExpression::Calculate(e, v)) << at << " " << e;
                EXPECT_GE(v, 0) << at << " " << e;
                auto numbers = ArithmeticQuestion::SplitNumbers(e);
                ASSERT_GE(numbers.size(), 2u) << at << " " << e;
                ASSERT_LE(numbers.size(), 3u) << at << " a story tells three numbers: " << e;
                if (numbers.size() == 3) {
                    EXPECT_FALSE(problem->sentenceStr[4].empty() && problem->sentenceStr[5].empty())
                        << at << " the third number needs its sentence";
                }
                if (e.find('/') != std::string::npos) {
                    EXPECT_EQ(numbers[0] % numbers[1], 0) << at << " inexact division " << e;
                }
                for (int32_t n : numbers) {
                    EXPECT_GE(n, 1) << at << " " << e;
                    expectSaid(n, true);
                }
                expectSaid(v, false);
            }
            break;
        }
    }
}

TEST_F(ContentCheck, ArithmeticLevelsParseEvaluateAndNameWhatExists) {
    const std::pair<const char*, const std::vector<PlusMutiplyLevelData::LevelInfo>*> tables[] = {
        {"PlusSubtract", &data().plusSubLevelData},
        {"MultiplyDivision", &data().mulDivLevelData},
        {"Instract", &data().instractLevelData}};
    for (const auto& [name, levels] : tables) {
        for (size_t l = 0; l < levels->size(); ++l) {
            const auto& level = (*levels)[l];
            const std::string where = std::string(name) + " level " + std::to_string(l + 1);
            EXPECT_EQ(level.index, static_cast<int>(l + 1)) << where;
            EXPECT_FALSE(level.describe.empty()) << where;
            EXPECT_FALSE(level.items.empty()) << where;
            EXPECT_LE(static_cast<int>(level.displayMode), 4) << where;
            if (level.isLimitTime) {
                EXPECT_GT(level.timePerItem, 0.0f) << where;
            }
            bool needsSymbols = level.displayMode == ItemStyle::Formula;
            for (const auto& item : level.items)
                needsSymbols |= item.isApplicationFormula;
            if (needsSymbols) {
                EXPECT_TRUE(level.cardType & 4) << where << " must accept symbol cards";
            }
            for (size_t i = 0; i < level.items.size(); ++i) {
                const auto& item = level.items[i];
                const std::string at = where + " item " + std::to_string(i + 1);
                EXPECT_TRUE(IsBackground(item.backgroundID)) << at << " " << item.backgroundID;
                CheckArithmeticItem(level, item, at, data(), s_clips);
            }
        }
    }
}

TEST_F(ContentCheck, GeneratedAssetsExistWhenTheyHaveBeenBuilt) {
    if (!fs::exists(kGenerated / "Audios") || !fs::exists(kGenerated / "Images"))
        GTEST_SKIP() << "no generated assets in " << kGenerated;
    auto exists = [](const fs::path& stem) {
        for (const char* ext : {".wav", ".ogg", ".png", ""})
            if (fs::exists(fs::path(stem.string() + ext)))
                return true;
        return false;
    };
    for (const auto& clip : s_clips)
        EXPECT_TRUE(exists(kGenerated / "Audios" / clip)) << "missing Audios/" << clip;
    for (const auto& group : data().thingsData) {
        for (const auto& t : group.items) {
            EXPECT_TRUE(exists(kGenerated / "Images/Things" / t.objectID)) << t.objectID;
            std::string grey = t.objectID;
            grey[0] = 'h';
            EXPECT_TRUE(exists(kGenerated / "Images/Things" / grey))
                << "grey twin of " << t.objectID;
        }
    }
    std::set<std::string> backgrounds;
    for (int n = 1; n <= 9; ++n)
        backgrounds.insert(Background(n));
    for (const auto& level : data().countLevelData)
        for (const auto& item : level.items)
            backgrounds.insert(item.backgroundID);
    for (const auto& id : backgrounds)
        EXPECT_TRUE(exists(kGenerated / "Images/Backgrounds" / id)) << "missing background " << id;
}

}  // namespace
}  // namespace cardmath
