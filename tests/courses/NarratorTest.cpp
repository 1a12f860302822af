/*
 * Plays lists of clips through the narrator and through the speakers for results and cartoons, and
 * checks to the frame when a list ends, when its callback runs and which clips were chosen. The
 * fixture writes WAV files of known length, creates one narrator and steps the harness in fixed
 * frames. A typical test calls Play, runs to one frame before the expected end, then takes the
 * last step and looks again. Clips are found through a singleton resource manager, so it is
 * cleared before and after each test.
 */
#include "../content/TempAssets.h"
#include "content/MyResourcesSimpleManager.h"
#include "courses/AudioSimpleCountroller.h"
#include "courses/PlayResultAudio.h"
#include "courses/ResultAudio.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using Clips = std::vector<std::string>;
// A power of two is exact in binary, so adding frames up gives no rounding error: 0.125 s is
// exactly 8 frames and 0.25 s exactly 16. With a frame of 1/60 the checks one frame before an end
// could miss by a frame.
constexpr double kFrame = 1.0 / 64;  // clip lengths and pauses below are whole frames

class NarratorTest : public ::testing::Test {
protected:
    NarratorTest() : h(harness::Harness::Options{kFrame}) {}
    void SetUp() override {
        // The manager outlives the fixture, so it is emptied before this test's files are written
        // and again in TearDown.
        MyResourcesSimpleManager::instance().Clear();
        assets.WriteWav("Audios/T/half", 0.5);
        assets.WriteWav("Audios/T/quarter", 0.25);
        assets.WriteWav("Audios/T/one", 1.0);
        narrator = engine::GameObject::Create("Narrator")->AddComponent<AudioSimpleCountroller>();
    }
    void TearDown() override { MyResourcesSimpleManager::instance().Clear(); }

    // Members are destroyed in reverse order, so the harness goes before the assets its objects
    // were playing.
    testing::TempAssets assets;
    harness::Harness h;
    // A plain pointer to a component of the "Narrator" object; it must not be used once a test has
    // destroyed the component.
    AudioSimpleCountroller* narrator = nullptr;
};

TEST_F(NarratorTest, AListEndsExactlyAtTheSumOfItsClipsAndPauses) {
    struct Case {
        Clips clips;
        std::optional<std::vector<float>> pauses;
        double total;
    };
    // The pause after the last clip counts too: 0.5 + 0.125 + 0.25 + 0.25 = 1.125. In the second
    // row the missing clip is skipped together with its 5 s pause, which leaves the same total.
    // Without pauses the clips simply add up, 0.5 + 0.25 = 0.75.
    const Case cases[] = {
        {{"T/half", "T/quarter"}, std::vector<float>{0.125f, 0.25f}, 1.125},
        {{"T/half", "T/missing", "T/quarter"}, std::vector<float>{0.125f, 5, 0.25f}, 1.125},
        {{"T/half", "T/quarter"}, std::nullopt, 0.75},
        {{"T/one"}, std::vector<float>{}, 1.0},  // fewer pauses than clips: no pause
    };
    // All rows share one narrator without a Stop in between, so a finished list must also leave it
    // ready for the next one.
    for (const Case& c : cases) {
        int done = 0;
        // The callback refers to a variable of this loop pass, which works because the list has
        // ended before the pass does.
        narrator->Play(c.clips, c.pauses, false, engine::Bind(narrator, [&] { ++done; }));
        EXPECT_TRUE(narrator->IsPlaying());
        // This stops one frame short of the total, so the single Step below is the one that must
        // end the list.
        h.RunFor(c.total - kFrame);
        EXPECT_EQ(done, 0) << c.total;
        EXPECT_TRUE(narrator->IsPlaying());
        h.Step();
        EXPECT_EQ(done, 1) << c.total;
        EXPECT_FALSE(narrator->IsPlaying());
        h.RunFor(1);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(NarratorTest, AListOfMissingClipsEndsAtOnce) {
    int done = 0;
    narrator->Play({"T/none", "T/nothing"}, std::nullopt, false,
                   engine::Bind(narrator, [&] { ++done; }));
    // No frame has run since Play, so the callback was made inside Play itself.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(narrator->IsPlaying());
    // Repeating a list of which nothing plays ends too, instead of spinning for ever.
    narrator->Play({"T/none"}, std::nullopt, true, engine::Bind(narrator, [&] { ++done; }));
    EXPECT_EQ(done, 2);
}

TEST_F(NarratorTest, StopSilencesAndForgetsTheCallbackButLeavesIsPlaying) {
    int done = 0;
    narrator->Play({"T/one", "T/one"}, std::nullopt, false,
                   engine::Bind(narrator, [&] { ++done; }));
    // Half a second is the middle of the first one-second clip.
    h.RunFor(0.5);
    EXPECT_TRUE(narrator->audioSource->isPlaying());
    narrator->Stop();
    EXPECT_FALSE(narrator->audioSource->isPlaying());
    EXPECT_EQ(narrator->audioSource->clip(), nullptr);
    // The whole list would have taken 2 s, so a callback that survived Stop would have run by now.
    h.RunFor(3);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(narrator->IsPlaying());
    // IsPlaying stays true after Stop until a later list runs to its end. This one also shows that
    // a null callback is accepted.
    narrator->Play({"T/quarter"}, std::nullopt, false, nullptr);
    h.RunFor(0.25);
    EXPECT_FALSE(narrator->IsPlaying());
}

TEST_F(NarratorTest, RepeatStartsTheListAgain) {
    int done = 0;
    narrator->Play({"T/half", "T/quarter"}, std::nullopt, true,
                   engine::Bind(narrator, [&] { ++done; }));
    // One pass takes 0.75 s, so 0.25 s later the second pass is halfway through its first clip.
    h.RunFor(0.75 + 0.25);
    EXPECT_EQ(narrator->currentID, 0);
    EXPECT_EQ(narrator->audioSource->clip()->name(), "half");
    EXPECT_TRUE(narrator->audioSource->isPlaying());
    // A repeating list has no end, so its callback stays unused through several more passes.
    h.RunFor(5);
    EXPECT_EQ(done, 0);
}

// A number is cut into the pieces that are spoken: 105 becomes 100 and 5, 36 becomes 30 and 6,
// while 12 is a piece of its own. The equals sign and spaces add no clip.
TEST_F(NarratorTest, SpokenResultsAreTheNumberPiecesAndOperationWords) {
    const std::pair<const char*, Clips> cases[] = {
        {"3+1+1=5",
         {"Numbers1/3", "Operation/plus", "Numbers1/1", "Operation/plus", "Numbers1/1",
          "Numbers1/5"}},
        {"105 - 5 = 100",
         {"Numbers1/100", "Numbers1/5", "Operation/substract", "Numbers1/5", "Numbers1/100"}},
        {"12*3=36",
         {"Numbers1/12", "Operation/multiply", "Numbers1/3", "Numbers1/30", "Numbers1/6"}},
        {"8/2", {"Numbers1/8", "Operation/divided", "Numbers1/2"}},
    };
    for (const auto& [express, clips] : cases)
        EXPECT_EQ(ResultAudio::ExpressClips(express), clips) << express;

    // The speaker sits on the narrator's own object and speaks through it, which is why its clips
    // can be read from narrator->audios.
    auto* result = narrator->gameObject()->AddComponent<ResultAudio>();
    int done = 0;
    result->PlayMultiplication(3, 4, engine::Bind(result, [&] { ++done; }));
    EXPECT_EQ(narrator->audios, (Clips{"Numbers1/3", "Numbers1/4", "Numbers1/12"}));
    EXPECT_EQ(done, 1) << "no clip of the set exists here, so it ends at once";
}

// The narrator removed from the object (a scene taking its sound apart) leaves the result
// speaker silent rather than speaking through a freed narrator.
TEST_F(NarratorTest, AResultSpeakerWhoseNarratorIsGoneSaysNothing) {
    auto* result = narrator->gameObject()->AddComponent<ResultAudio>();
    // A frame passes before the speaker is used again. From here on the object is reached through
    // result, since the narrator pointer no longer points to a live component.
    engine::GameObject::Destroy(narrator);
    h.Step();
    int done = 0;
    result->PlayExpressAudio("1+1=2", engine::Bind(result, [&] { ++done; }));
    result->PlayMultiplication(3, 4, engine::Bind(result, [&] { ++done; }));
    h.RunFor(1);
    // The callbacks are dropped as well, unlike a list of missing clips, which calls back at once.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(result->gameObject()->GetComponent<AudioSimpleCountroller>(), nullptr);
}

TEST_F(NarratorTest, CartoonSpeechCallsBackAFixedTimeAfterTheThirdPartBegins) {
    auto* speech = engine::GameObject::Create("Cartoon")->AddComponent<PlayResultAudio>();
    speech->audioClip1 = {"T/half"};
    // This part holds two clips but adds 0.25 s only once to the sum below, so one of them is
    // played. They are equally long, so the timing is the same for either.
    speech->audioClip2 = {"T/quarter", "T/quarter"};
    speech->audioClip3 = {"T/one"};
    speech->intervals = {0.125f, 0.125f, 0};
    int done = 0;
    speech->PlayAudio(0.25f, engine::Bind(speech, [&] { ++done; }));
    // The third part begins at 0.5 + 0.125 + 0.25 + 0.125 = 1.0 and lasts 1 s.
    h.RunFor(1.25 - kFrame);
    EXPECT_EQ(done, 0);
    // The index counts from 0, so 2 is the third part. The callback is due 0.25 s after that part
    // begins, at 1.25 s.
    EXPECT_EQ(speech->currentIndex, 2);
    h.Step();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(speech->audioSource->isPlaying()) << "the third part is still speaking";

    speech->PlayAudio(0.25f, engine::Bind(speech, [&] { ++done; }));
    // Half a second is well before the callback is due at 1.25 s, so Stop has to cancel it.
    h.RunFor(0.5);
    speech->Stop();
    h.RunFor(3);
    EXPECT_EQ(done, 1) << "a stopped speech never calls back";
}

}  // namespace
}  // namespace cardmath
