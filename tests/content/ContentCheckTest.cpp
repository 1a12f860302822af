// Checks the shipped content: every table loads, every thing, group, background, word
// problem and clip that the courses will ask for exists, and the counting levels show what
// can be counted.
#include "ContentCheck.h"
#include "engine/AudioFileInfo.h"

#include <fstream>
#include <iostream>

namespace cardmath::content_check {
namespace {

// The errors were counted while the suite loaded the tables, before any test ran. The tables are
// also checked for being empty, because the loops in the other tests would pass on an empty table
// without checking anything.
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
    // The counting and arithmetic tables have different level types; the generic lambda needs only
    // that each level has items.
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
        // Exactly one row is required before summary[0] is read below.
        ASSERT_EQ(summary.size(), 1u) << lang;
// The field list expands this macro once per text, so a field added to CARDMATH_SUMMARY_FIELDS is
// checked here without further change.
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
    // The sets span all groups, so an id used again in another group fails too. Units are gathered
    // first, because each thing refers to its unit by name.
    std::set<std::string> ids;
    std::set<std::string> groups;
    std::set<std::string> units;
    for (const auto& u : data().unitsData)
        units.insert(u.unitName);
    for (const auto& group : data().thingsData) {
        // The arithmetic checks tell a group from a thing by this leading "z", so a group id
        // without it would be looked up as a thing.
        EXPECT_EQ(group.groupID.rfind('z', 0), 0u) << group.groupID;
        EXPECT_TRUE(groups.insert(group.groupID).second) << "duplicate group " << group.groupID;
        EXPECT_GE(group.items.size(), 3u)
            << "random counting takes three things of " << group.groupID;
        for (const auto& t : group.items) {
            EXPECT_TRUE(ids.insert(t.objectID).second) << "duplicate thing " << t.objectID;
            EXPECT_EQ(t.objectID.size(), 4u) << t.objectID;
            // The grey picture is found by changing this first letter to "h", so "w012" pairs with
            // "h012".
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
    // The file is read as pairs of words split by white space, so a row with a missing column
    // would shift every pair after it.
    while (tsv >> id >> codepoint) {
        EXPECT_TRUE(ids.count(id)) << "emoji map names an unknown thing " << id;
        EXPECT_TRUE(pictured.insert(id).second) << "thing pictured twice " << id;
    }
    // The loop catches unknown and repeated ids; comparing the full sets also catches things with
    // no picture at all.
    EXPECT_EQ(pictured, ids) << "every thing needs exactly one picture";
}

TEST_F(ContentCheck, WordProblemsHaveSevenSentencesAndUniqueClips) {
    std::set<std::string> clipIds;
    for (const auto& q : data().questionsData) {
        // Both sizes are asserted before sentences 0 and 6 are read by index. Those two must have
        // text, while the ones between may be empty. Every sentence still needs its own clip id,
        // even an empty one, since the loop below checks them all.
        ASSERT_EQ(q.sentenceAudioID.size(), 7u);
        ASSERT_EQ(q.sentenceStr.size(), 7u) << q.sentenceAudioID[0];
        EXPECT_FALSE(q.sentenceStr[0].empty()) << q.sentenceAudioID[0];
        EXPECT_FALSE(q.sentenceStr[6].empty()) << q.sentenceAudioID[0] << " asks nothing";
        for (const auto& clip : q.sentenceAudioID)
            EXPECT_TRUE(clipIds.insert(clip).second) << "duplicate clip id " << clip;
    }
}

TEST_F(ContentCheck, NarratorCanSayEveryNumberUpToNineHundredNinetyNine) {
    // Both forms are tried for each number, because they can use different pieces and come from
    // different folders.
    for (int32_t n = 0; n < 1000; ++n) {
        ExpectSpokenNumber(n, false, "number " + std::to_string(n));
        ExpectSpokenNumber(n, true, "number " + std::to_string(n) + " with a unit");
    }
    // These are clip names, not words to read: they must match the names in SpeechLines.json
    // letter for letter, "substract" included.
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
            // A random item names a group and draws from it during play, so every possible result
            // has to work. A fixed item lists its things and their counts, which can be checked
            // exactly.
            if (item.isRandom) {
                EXPECT_FALSE(item.isThingsOnBackground) << at << ": a painted item is fixed";
                const auto* group = data().FindGroup(item.thingsGroupID);
                ASSERT_NE(group, nullptr) << at << " group " << item.thingsGroupID;
                EXPECT_EQ(data().GetRandomThingID(item.thingsGroupID, 3).size(), 3u) << at;
                // The count comes from a random draw, so it is sampled 200 times rather than
                // listed. SetUp seeds engine::Random with a fixed value before each test.
                for (int d = 0; d < kDraws; ++d) {
                    int32_t n = item.GetRandomThingCount();
                    ASSERT_GE(n, 1) << at << " randomThingCount " << item.randomThingCount;
                    ASSERT_LE(n, 3) << at << " counts for more kinds than it can show";
                }
                // Any member of the group may be drawn, so each one needs its clip.
                for (const auto& t : group->items)
                    ExpectClip("Things/" + t.objectAudioID, at);
            } else {
                auto ids = item.GetThingIDs();
                auto counts = item.GetThingCounts();
                ASSERT_FALSE(ids.empty()) << at;
                // Things and counts are matched by position, so unequal lists would leave a thing
                // without a count and make the loop below read past the end.
                ASSERT_EQ(ids.size(), counts.size()) << at;
                int total = 0;
                for (int32_t c : counts)
                    total += c;
                // The limit is for all kinds together: counts of 8, 7 and 6 make 21, which fits a
                // painted scene (25) but not a generated array (20).
                EXPECT_LE(total, item.isThingsOnBackground ? kPaintedThings : kArrayThings)
                    << at << ": too many things for one screen";
                for (size_t k = 0; k < ids.size(); ++k) {
                    ASSERT_NE(data().FindThing(ids[k]), nullptr) << at << " thing " << ids[k];
                    EXPECT_GE(counts[k], 1) << at;
                    // Only painted scenes can reach this limit for a single kind, as an array's
                    // total is already held to 20.
                    EXPECT_LE(counts[k], 20) << at;
                    ExpectClip("Things/" + data().GetThingAudio(ids[k]), at);
                }
            }
            if (item.isThingsOnBackground) {
                char id[16];
                // The name follows from the position, counted from 1: item 12 of level 3 must use
                // "c0312". Moving a painted item or level therefore means renaming its background.
                std::snprintf(id, sizeof id, "c%02d%02d", static_cast<int>(l + 1),
                              static_cast<int>(i + 1));
                EXPECT_EQ(item.backgroundID, id) << at << ": a painted background is its own";
            } else {
                EXPECT_TRUE(IsBackground(item.backgroundID)) << at << " " << item.backgroundID;
            }
        }
    }
}

TEST_F(ContentCheck, GeneratedAssetsExistWhenTheyHaveBeenBuilt) {
    // The assets come from a separate build step, so a tree without both folders skips this test
    // instead of failing it.
    if (!fs::exists(kGenerated / "Audios") || !fs::exists(kGenerated / "Images"))
        GTEST_SKIP() << "no generated assets in " << kGenerated;
    auto exists = [](const fs::path& stem) {
        for (const char* ext : {".wav", ".ogg", ".png", ""})
            if (fs::exists(fs::path(stem.string() + ext)))
                return true;
        return false;
    };
    for (const auto& clip : s_clips) {
        const fs::path stem = kGenerated / "Audios" / clip;
        EXPECT_TRUE(exists(stem)) << "missing Audios/" << clip;
        // Each format present is opened, so a clip that has both a WAV and an OGG file must pass
        // with both. A length of 0.05 s or less, or of 15 s or more, fails.
        for (const char* ext : {".wav", ".ogg"}) {
            if (!fs::exists(stem.string() + ext))
                continue;
            auto info = engine::AudioFileInfo::Read(stem.string() + ext);
            ASSERT_TRUE(info.has_value()) << "unreadable Audios/" << clip;
            EXPECT_GT(info->length, 0.05) << "Audios/" << clip << " says nothing";
            EXPECT_LT(info->length, 15.0) << "Audios/" << clip << " is far too long";
        }
    }
    for (const auto& group : data().thingsData) {
        for (const auto& t : group.items) {
            EXPECT_TRUE(exists(kGenerated / "Images/Things" / t.objectID)) << t.objectID;
            std::string grey = t.objectID;
            grey[0] = 'h';
            EXPECT_TRUE(exists(kGenerated / "Images/Things" / grey))
                << "grey twin of " << t.objectID;
        }
    }
    // The set joins the nine shared backgrounds with those of the counting levels, so a picture
    // used by many items is looked up once. Arithmetic levels add nothing, as their own test
    // allows only the shared nine.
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
}  // namespace cardmath::content_check
