// Checks the generated pictures and clips against every name the content tables and the
// code use, so a missing or broken asset fails here rather than on a child's tablet.
#include "ClipNames.h"

#include "content/MyDataManager.h"
#include "engine/AudioFileInfo.h"
#include "engine/ImageFileInfo.h"
#include "engine/ResourceRoots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace cardmath::assets {
namespace {

namespace fs = std::filesystem;

const fs::path kGenerated = CARDMATH_GENERATED_ASSETS;

class GeneratedAssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Tables from the source tree only, so a stale copy elsewhere cannot hide a name.
        engine::ResourceRoots::Set({CARDMATH_SOURCE_ASSETS});
        MyDataManager::instance().InitializeData();
    }
    static void TearDownTestSuite() { engine::ResourceRoots::Reset(); }

    static const MyDataManager& Data() { return MyDataManager::instance(); }

    // Every clip must be 16-bit PCM mono with sound in it: the engine's null audio
    // backend takes clip lengths from these headers.
    static void ExpectClips(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            const fs::path path = kGenerated / "Audios" / (name + ".wav");
            const auto wav = engine::AudioFileInfo::Read(path.string());
            ASSERT_TRUE(wav) << "Audios/" << name << ": missing or no readable WAV (" << path
                             << ")";
            EXPECT_EQ(wav->format, 1) << name;
            EXPECT_EQ(wav->channels, 1) << name;
            EXPECT_EQ(wav->bitsPerSample, 16) << name;
            EXPECT_GT(wav->length, 0.0) << name;
        }
    }

    static void ExpectPicture(const fs::path& rel, int width, int height) {
        const auto png = engine::ImageFileInfo::Read((kGenerated / rel).string());
        ASSERT_TRUE(png) << rel << " is missing or no PNG";
        EXPECT_EQ(png->width, width) << rel;
        EXPECT_EQ(png->height, height) << rel;
    }
};

TEST_F(GeneratedAssetsTest, TablesAreLoaded) {
    // Without tables the name checks below would pass on nothing.
    EXPECT_FALSE(Data().thingsData.empty());
    EXPECT_FALSE(Data().unitsData.empty());
    EXPECT_FALSE(Data().questionsData.empty());
}

TEST_F(GeneratedAssetsTest, FixedNamesHoldEveryNumberPiece) {
    // The pieces come from the number speaker; 39 per folder: 0-19, the tens, the
    // hundreds but 200, and the three special forms.
    const auto names = FixedClipNames();
    const auto count = std::count_if(names.begin(), names.end(), [](const std::string& n) {
        return n.starts_with("Numbers2/");
    });
    EXPECT_EQ(count, 39);
    for (const char* must : {"Numbers1/200-1", "Numbers1/10-1", "Numbers1/2-1", "Numbers2/900"})
        EXPECT_NE(std::find(names.begin(), names.end(), must), names.end()) << must;
}

TEST_F(GeneratedAssetsTest, EveryFixedClipExists) {
    ExpectClips(FixedClipNames());
}

TEST_F(GeneratedAssetsTest, EveryClipTheTablesNameExists) {
    ExpectClips(ContentClipNames(Data()));
}

TEST_F(GeneratedAssetsTest, SpokenClipsAreShortAndTrimmed) {
    // Number pieces are single words; left-over silence would make counting drag.
    for (const char* name : {"Numbers1/1", "Numbers1/2-1", "Numbers2/7", "Operation/plus"}) {
        const auto wav = engine::AudioFileInfo::Read(
            (kGenerated / "Audios" / (std::string(name) + ".wav")).string());
        ASSERT_TRUE(wav) << name << ": missing or no readable WAV";
        EXPECT_LT(wav->length, 1.2) << name;
    }
}

TEST_F(GeneratedAssetsTest, EveryThingHasColourAndGreyPictures) {
    for (const auto& group : Data().thingsData) {
        for (const auto& thing : group.items) {
            ASSERT_FALSE(thing.objectID.empty());
            std::string grey = thing.objectID;  // the grey twin: "h" in place of the "w"
            grey[0] = 'h';
            ExpectPicture(fs::path(MyDataManager::thingsPath) / (thing.objectID + ".png"), 256,
                          256);
            ExpectPicture(fs::path(MyDataManager::thingsPath) / (grey + ".png"), 256, 256);
        }
    }
}

TEST_F(GeneratedAssetsTest, EveryBackgroundExists) {
    for (const auto& name : BackgroundNames(Data()))
        ExpectPicture(fs::path(MyDataManager::backgroundsPath) / (name + ".png"), 768, 1024);
}

TEST_F(GeneratedAssetsTest, EveryCardFaceExists) {
    for (const auto& name : CardFaceNames())
        ExpectPicture(fs::path("Images/Cards") / (name + ".png"), 240, 320);
}

}  // namespace
}  // namespace cardmath::assets
