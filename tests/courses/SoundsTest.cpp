/*
 * Checks the single sounds of the application and the counter shown during a game. The fixture
 * writes short clips for courses, music and buttons; the tests create one component at a time, run
 * frames and read its audio source or its texts. Course sound and music depend on the course set
 * in GameController, which is shared by the whole process and is put back after each test.
 */
#include "../content/TempAssets.h"
#include "content/MyResourcesSimpleManager.h"
#include "courses/ApplicationSound.h"
#include "courses/ButtonSoundController.h"
#include "courses/CourseAudio.h"
#include "courses/GameController.h"
#include "courses/PlaySceneBGMController.h"
#include "courses/TopicCounter.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace cardmath {
namespace {

using engine::GameObject;

class SoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MyResourcesSimpleManager::instance().Clear();
        // There is deliberately a course without a clip: Time is not in this list, and the course
        // sound test relies on that.
        for (const char* name : {"CountNum", "PlusSub", "MulDiv", "Interest", "Success", "Hello"})
            assets.WriteWav(std::string("Audios/Course/") + name, 0.5);
        assets.WriteWav("Audios/BGM/乘除", 4);
        assets.WriteWav("Audios/UI/click", 0.125);
        assets.WriteWav("Audios/UI/tick", 0.125);
    }
    void TearDown() override {
        MyResourcesSimpleManager::instance().Clear();
        // Other tests expect the controller to start on PlusSub, so the course is put back here.
        GameController::instance().SetCurrentCourseType(CourseType::PlusSub);
    }

    testing::TempAssets assets;
    harness::Harness h;
};

TEST_F(SoundsTest, CourseSoundFollowsTheCurrentCourseOrPlaysSuccess) {
    auto* sound = GameObject::Create("Guide")->AddComponent<CourseAudio>();
    GameController::instance().SetCurrentCourseType(CourseType::MulDiv);
    sound->PlayAudio(false);
    EXPECT_EQ(sound->audioSource->clip()->name(), "MulDiv");
    EXPECT_TRUE(sound->audioSource->isPlaying());
    // With true the success clip is played, whatever the current course is.
    sound->PlayAudio(true);
    EXPECT_EQ(sound->audioSource->clip()->name(), "Success");
    // Time has no clip here, so the source keeps the one it already had.
    GameController::instance().SetCurrentCourseType(CourseType::Time);
    sound->PlayAudio(false);
    EXPECT_EQ(sound->audioSource->clip()->name(), "Success") << "replays what it had";
}

TEST_F(SoundsTest, MusicButtonClickAndTheOneTimeApplicationSound) {
    GameController::instance().SetCurrentCourseType(CourseType::Interest);
    auto* music = GameObject::Create("Music")->AddComponent<PlaySceneBGMController>();
    auto* button = GameObject::Create("Click")->AddComponent<ButtonSoundController>();
    auto* hello = GameObject::Create("Hello")->AddComponent<ApplicationSound>();
    // The music and the greeting start by themselves during this step; the button sound waits for
    // its call.
    h.Step();
    EXPECT_EQ(music->audioSource->clip()->name(), "乘除");
    EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.1f);
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_EQ(ButtonSoundController::instance(), button);
    EXPECT_FALSE(button->audioSource->isPlaying());
    button->PlayButtonSound();
    EXPECT_TRUE(button->audioSource->isPlaying());
    EXPECT_TRUE(hello->audioSource->isPlaying());
    EXPECT_TRUE(ApplicationSound::hasPlayed());
    // Whether the greeting has played is remembered for the class, not for one object, so a second
    // object stays silent. For the same reason the first one plays only if no earlier test has
    // used it up.
    auto* again = GameObject::Create("Hello2")->AddComponent<ApplicationSound>();
    h.Step();
    EXPECT_FALSE(again->audioSource->isPlaying());
}

TEST_F(SoundsTest, TimeCounterTicksInTheLastNineSecondsAndTimesOutOnce) {
    TopicCounter* counter = TopicCounter::Create(GameObject::CreateUI("Canvas"));
    int overs = 0;
    counter->SetProperty(true, 10, engine::Bind(counter, [&] { ++overs; }));
    EXPECT_TRUE(counter->gameObject()->activeSelf());
    EXPECT_EQ(counter->title->text(), "남은 시간");
    EXPECT_EQ(counter->number->text(), "10");
    // This stops just before the first full second and the next run crosses it, so the start of
    // the ticking is caught between the two.
    h.RunFor(0.99);
    EXPECT_FALSE(counter->tickSound->isPlaying());
    h.RunFor(0.02);  // 9 seconds left
    EXPECT_EQ(counter->number->text(), "9");
    // The pointer follows the whole seconds shown, 9 / 10, and not the 8.99 s that are really
    // left.
    EXPECT_FLOAT_EQ(counter->pointer->fillAmount(), 0.9f);
    EXPECT_TRUE(counter->tickSound->isPlaying());
    // 9.01 s have passed, so the last second is showing and the time is not over yet.
    h.RunFor(8.0);
    EXPECT_EQ(counter->number->text(), "1");
    EXPECT_EQ(overs, 0);
    h.RunFor(1.0);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(counter->remainTime, 0);
    EXPECT_FALSE(counter->tickSound->isPlaying());
    // Running on past zero must neither call back again nor take the number below 0.
    h.RunFor(3);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(counter->number->text(), "0");

    // A new time restarts the countdown; stopping it ends the ticking.
    counter->SetRemainTime(5);
    h.RunFor(1.01);
    EXPECT_EQ(counter->number->text(), "4");
    // Stopping keeps the number where it is; without it, the 5 s below would bring the count to 0.
    counter->StopAutoCountDown();
    h.RunFor(5);
    EXPECT_EQ(counter->number->text(), "4");
}

TEST_F(SoundsTest, CountCounterShowsWhatIsLeftAndIgnoresTime) {
    TopicCounter* counter = TopicCounter::Create(GameObject::CreateUI("Canvas"));
    // With false the counter shows the problems left, out of 6 here.
    counter->SetProperty(false, 6, nullptr);
    EXPECT_EQ(counter->title->text(), "남은 문제 수");
    counter->SetRemainCount(3);
    EXPECT_EQ(counter->number->text(), "3");
    // Three of six are left, so the pointer is half full.
    EXPECT_FLOAT_EQ(counter->pointer->fillAmount(), 0.5f);
    // The ticking is started by hand so that the next call can be seen to silence it, though it
    // changes neither the number nor the mode.
    counter->tickSound->Play();
    counter->SetRemainTime(20);
    EXPECT_FALSE(counter->tickSound->isPlaying());
    EXPECT_EQ(counter->number->text(), "3");
    h.RunFor(2);
    EXPECT_EQ(counter->number->text(), "3");
}

}  // namespace
}  // namespace cardmath
