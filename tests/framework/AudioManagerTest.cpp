/*
 * These tests check how the audio manager caps, chains, loops and stops clips. The fixture writes
 * short wav files under the harness data directory, points the resource roots there and creates
 * the managers on separate game objects. Each test requests playback, lets the harness run frames,
 * and reads the result from the audio sources on the manager's object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../engine/AssetFiles.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/ResourceRoots.h"
#include "framework/ZebAssetManager.h"
#include "framework/ZebAudioManager.h"
#include "framework/ZebScheduleManager.h"
#include "harness/Harness.h"

using namespace cardmath;
using engine::GameObject;

namespace {
// Has no behaviour of its own; it is the component that the completion callback is bound to.
class Owner : public engine::Component {};

struct AudioFixture : ::testing::Test {
    harness::Harness h;
    ZebAudioManager* audio = nullptr;
    Owner* owner = nullptr;

    void SetUp() override {
        std::filesystem::path root = std::filesystem::path(h.dataDir()) / "res";
        // The lengths are 1, 2 and 1 seconds, and the waiting times in the tests depend on them.
        assetfiles::Wav(root / "Audio" / "one.wav", 1.0);
        assetfiles::Wav(root / "Audio" / "two.wav", 2.0);
        assetfiles::Wav(root / "Audio" / "three.wav", 1.0);
        engine::ResourceRoots::Set({root});
        GameObject::Create("Assets")->AddComponent<ZebAssetManager>();
        GameObject::Create("Schedule")->AddComponent<ZebScheduleManager>();
        audio = GameObject::Create("Audio")->AddComponent<ZebAudioManager>();
        owner = GameObject::Create("Owner")->AddComponent<Owner>();
    }
    // The resource roots are static state that outlives a test, so they are reset here for the
    // next one.
    void TearDown() override { engine::ResourceRoots::Reset(); }

    // Gives one name per source that is playing, so a clip played three times at once appears
    // three times.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (auto* source : audio->gameObject()->GetComponents<engine::AudioSource>())
            if (source->isPlaying())
                names.push_back(source->clip()->name());
        return names;
    }
};
}  // namespace

TEST_F(AudioFixture, PlayOnceCapsSimultaneousPlaysOfOneClip) {
    // Four requests against a limit of 3: the last one must be dropped, not queued.
    for (int i = 0; i < 4; ++i)
        audio->PlayOnce("Audio/one.wav", 3, nullptr);
    h.Step();
    h.Step();
    EXPECT_EQ(Playing().size(), 3u);
    EXPECT_EQ(audio->limitCount("Audio/one.wav"), 3);
    h.RunFor(1.1);  // they end with the clip
    EXPECT_EQ(audio->limitCount("Audio/one.wav"), 0);
    // The count is back at 0, so a new request is accepted again.
    audio->PlayOnce("Audio/one.wav", 3, nullptr);
    h.Step();
    h.Step();
    EXPECT_EQ(Playing().size(), 1u);
}

TEST_F(AudioFixture, ASequencePlaysBackToBackAndCallsBackOnceAfterTheLast) {
    int done = 0;
    audio->PlayLettersAndWord({"Audio/one", "Audio/two", "Audio/three"}, nullptr,
                              engine::Bind(owner, [&] { ++done; }));
    h.Step();
    h.Step();
    h.Step();
    EXPECT_EQ(Playing(), (std::vector<std::string>{"one"}));
    // About 1.5 seconds in, "one" has ended and "two" runs until about 3. The next wait reaches
    // 3.5, inside "three", and the last reaches 4.5, after its end at 4.
    h.RunFor(1.5);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"two"}));
    h.RunFor(2.0);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"three"}));
    EXPECT_EQ(done, 0);
    h.RunFor(1.0);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioFixture, ALoopPlaysUntilClear) {
    audio->PlayLoop("Audio/one", nullptr);
    // Five seconds is five times the clip's length, so a single play would have ended long before.
    h.RunFor(5.0);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"one"}));
    audio->Clear();
    h.Step();
    EXPECT_TRUE(Playing().empty());
}
