/*
 * Checks what the player sees of a result: the right and wrong counters during play, and the panel
 * at the end of a level. The counters read the scores held by the shared GameController and grow
 * with them, in a portrait or a landscape layout. The panel shows stars and sparkles in timed
 * steps, pauses the scene's music and passes button taps to the callbacks it was given. Simulated
 * time drives it all, so the waits are chosen around the moments when something should change.
 */
#include "courses/GameController.h"
#include "courses/PlaySceneBGMController.h"
#include "courses/visuals/LevelResultController.h"
#include "courses/visuals/ScoreController.h"
#include "courses/visuals/StarParticleCamera.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/ParticleBurst.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "harness/Harness.h"
#include "shell/GameInfoSet.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using engine::GameObject;

// Gives each test its own canvas and a Course object that owns the callbacks.
class ResultScreenTest : public ::testing::Test {
protected:
    ResultScreenTest() {
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        owner = GameObject::Create("Course");
    }
    ~ResultScreenTest() override {
        // The layout flag and the scores outlive the fixture, so they are put back here; otherwise
        // one test's score or orientation would leak into the next.
        GameInfoSet::isShuPing = true;
        GameController::instance().set_curRightScore(0);
        GameController::instance().set_curErrorScore(0);
    }
    engine::Callback<void()> Count(int& counter) {
        // The counter is captured by reference, so it has to live for as long as the callback can
        // fire.
        return engine::Bind(owner, [&counter] { ++counter; });
    }

    harness::Harness h{{0.02}};
    GameObject* canvas = nullptr;
    GameObject* owner = nullptr;
};

TEST_F(ResultScreenTest, CountersFollowTheScoresAndGrowUpToEight) {
    ScoreController* score = ScoreController::Create(canvas);
    EXPECT_EQ(ScoreController::instance(), score);
    // A new display starts in the portrait layout, with the counters mirrored around the centre.
    EXPECT_EQ(score->wrongObject->rectTransform()->anchoredPosition(), engine::Vec2(75, 339));
    EXPECT_EQ(score->rightObject->rectTransform()->anchoredPosition(), engine::Vec2(-75, 339));
    EXPECT_FLOAT_EQ(score->transform().localScale().x, 1.25f);
    score->ApplyLayout(false);
    // Landscape: as far below the top edge of a 768-unit-high canvas as in portrait.
    EXPECT_EQ(score->wrongObject->rectTransform()->anchoredPosition(), engine::Vec2(152.5f, 213));
    EXPECT_EQ(score->rightObject->rectTransform()->anchoredPosition(), engine::Vec2(-185.1f, 213));
    EXPECT_FLOAT_EQ(score->transform().localScale().x, 1.3875f);
    // Distances from the top edge, each offset multiplied by the display's scale: 384 - 213 ×
    // 1.3875 is about 88.5 and 512 - 339 × 1.25 about 88.3, so they agree within one unit.
    EXPECT_NEAR(384 - 213 * 1.3875f, 512 - 339 * 1.25f, 1);

    struct Case {
        int count;
        float scale;
    };
    // The scale is 1 plus 0.1 for each point, up to 8 points: 3 gives 1.3, and both 8 and 9 give
    // 1.8. Zero comes last on purpose, as it changes the text but leaves the size reached before.
    for (Case c : {Case{3, 1.3f}, Case{8, 1.8f}, Case{9, 1.8f}, Case{0, 1.8f}}) {
        GameController::instance().set_curRightScore(c.count);
        // The new score is not pushed to the display, which gets a little over a second to pick it
        // up.
        h.RunFor(1.05);
        EXPECT_EQ(score->rightText->text(), std::to_string(c.count));
        EXPECT_FLOAT_EQ(score->rightObject->transform().localScale().x, c.scale) << c.count;
    }
    GameController::instance().set_curErrorScore(2);
    h.RunFor(1.05);
    EXPECT_EQ(score->wrongText->text(), "2");
    EXPECT_FLOAT_EQ(score->wrongObject->transform().localScale().x, 1.2f);

    // Showing only the right side hides the wrong counter together with its mark, until
    // ShowAllMark brings it back.
    score->ShowSingleMark(true);
    EXPECT_TRUE(score->rightObject->activeSelf());
    EXPECT_FALSE(score->wrongObject->activeSelf());
    EXPECT_FALSE(score->wrongMark->activeSelf());
    score->ShowAllMark();
    EXPECT_TRUE(score->wrongObject->activeSelf());
    score->gameObject()->SetActive(false);
    // The flag read here is the counter's own, so the counters are themselves switched off along
    // with the display.
    EXPECT_FALSE(score->rightObject->activeSelf());
}

TEST_F(ResultScreenTest, APassShowsStarsOneByOneWithSparklesAndPausesTheMusic) {
    auto* music = GameObject::Create("PlaySceneBGM")->AddComponent<PlaySceneBGMController>();
    LevelResultController* result = LevelResultController::Create(canvas);
    // The music starts playing with a frame; without this step there would be nothing for the
    // result to pause.
    h.Step();
    ASSERT_TRUE(music->audioSource->isPlaying());
    // The success banner waits at scale 0 and has grown to 1 by the check at 0.21 s.
    EXPECT_EQ(result->sucessObj->Find("levelSuccess")->transform().localScale().x, 0.0f);

    int next = 0, replay = 0;
    result->SetResult(true, 3, Count(next), Count(replay));
    EXPECT_TRUE(music->audioSource->isPaused());
    EXPECT_TRUE(result->sucessObj->activeSelf());
    EXPECT_FALSE(result->failObj->activeSelf());
    // The first star is out at once and the others follow 0.2 s apart: the second by 0.21 s, the
    // third by 0.41 s.
    EXPECT_TRUE(result->stars[0]->activeSelf());
    EXPECT_FALSE(result->stars[1]->activeSelf());
    h.RunFor(0.21);
    EXPECT_TRUE(result->stars[1]->activeSelf());
    EXPECT_FALSE(result->stars[2]->activeSelf());
    EXPECT_FLOAT_EQ(result->sucessObj->Find("levelSuccess")->transform().localScale().x, 1);
    h.RunFor(0.2);
    EXPECT_TRUE(result->stars[2]->activeSelf());
    EXPECT_TRUE(result->starParticleCamera->StarParticles[2]->isPlaying());

    GameObject* sparkles = result->starParticleCamera->gameObject();
    // The third burst starts at 0.4 s and lasts 0.2 s, so the sparkles go at 0.4 + 0.2 + 5 = 5.6
    // s. This stops just before that, and the next 0.06 s passes it.
    h.RunFor(5.15);  // 5.56 s
    EXPECT_TRUE(sparkles->activeSelf());
    h.RunFor(0.06);
    EXPECT_FALSE(sparkles->activeSelf()) << "hidden 5 s after the last burst's 0.2 s";

    EXPECT_TRUE(h.Tap("/Canvas/LevelResultController/sucessObj/ContinuBtn"));
    // The frame after the tap gives the click time to reach its callback.
    h.Step();
    EXPECT_EQ(next, 1);
    EXPECT_EQ(replay, 0);
    EXPECT_TRUE(music->audioSource->isPaused()) << "Continue leaves the scene; no resume";
}

TEST_F(ResultScreenTest, OnceMoreAfterAFailClearsThePanelAndResumesTheMusicThreeSecondsLater) {
    auto* music = GameObject::Create("PlaySceneBGM")->AddComponent<PlaySceneBGMController>();
    LevelResultController* result = LevelResultController::Create(canvas);
    h.Step();
    int next = 0, replay = 0;
    result->SetResult(false, 0, Count(next), Count(replay));
    EXPECT_TRUE(result->failObj->activeSelf());
    EXPECT_FALSE(result->sucessObj->activeSelf());
    h.RunFor(0.5);
    EXPECT_TRUE(h.Tap("/Canvas/LevelResultController/failObj/OncemoreBtn"));
    h.Step();
    EXPECT_EQ(replay, 1);
    EXPECT_FALSE(result->failObj->activeSelf());
    EXPECT_FALSE(result->sucessObj->activeSelf());
    // The resume is due 3 s after the tap. The music is still paused after 2.9 s and plays again
    // once another 0.2 s has gone by.
    h.RunFor(2.9);
    EXPECT_TRUE(music->audioSource->isPaused());
    h.RunFor(0.2);
    EXPECT_FALSE(music->audioSource->isPaused());
    EXPECT_TRUE(music->audioSource->isPlaying());

    // Stars beyond three are three; a pass without stars shows none.
    result->SetResult(true, 7, Count(next), Count(replay));
    h.RunFor(0.5);
    EXPECT_EQ(result->showStarCount, 3);
    // Clearing the panel schedules a resume as well, and the result set straight after it has to
    // cancel that.
    result->ClearResultUI();
    result->SetResult(true, 0, Count(next), Count(replay));
    h.RunFor(0.5);
    EXPECT_FALSE(result->stars[0]->activeSelf());
    // With the 0.5 s above this makes 3.5 s since the clearing, past the 3 s at which the music
    // would have come back.
    h.RunFor(3);
    EXPECT_TRUE(music->audioSource->isPaused()) << "a new result cancels the pending resume";
}

}  // namespace
}  // namespace cardmath
