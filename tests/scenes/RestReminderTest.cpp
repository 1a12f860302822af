// The rest reminder over the app on the manual clock: counted from the end of calibration,
// it stops game time after each 30 minutes of play; while it shows, scaled waits and the
// count stand still, and its own button and sound still work.
#include "AppFlowFixture.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "scenes/AppScenes.h"
#include "scenes/RestPromptCanvas.h"

namespace cardmath {
namespace {

class RestReminder : public AppFlowFixture {
protected:
    // Frames of the longest counted length, as a tablet left playing would run them.
    void Play(double seconds) {
        constexpr double kFrame = 1.0 / 3;
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            h().Step(kFrame);
    }
    bool DialogShown() const { return Shown("/RestPromptCanvas/Dlg"); }
};

TEST_F(RestReminder, StopsTimeAfterThirtyMinutesAndOnlyItsOwnButtonGoesOn) {
    WalkToMenu(true);
    RestPromptCanvas* reminder = RestPromptCanvas::Instance();
    ASSERT_NE(reminder, nullptr);
    ASSERT_EQ(reminder->playThresholdTime, 1800);
    Play(1799 - reminder->playedTime);
    EXPECT_FALSE(DialogShown()) << "not at " << reminder->playedTime << " s";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Play(1.5);
    ASSERT_TRUE(DialogShown()) << "at " << reminder->playedTime << " s";
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(reminder->promptedTimes, 1);

    // Game time stands still: the count does not go on and a course button's scaled wait
    // never ends, so the menu stays.
    const float counted = reminder->playedTime;
    bool waited = false;
    reminder->After(0.5, [&] { waited = true; });
    h().RunFor(60);
    EXPECT_FLOAT_EQ(reminder->playedTime, counted);
    EXPECT_FALSE(waited);
    EXPECT_EQ(Scene(), AppScenes::kMainMenu);

    // Its button answers at time scale 0, with its sound; then time runs again.
    auto* sound = engine::GameObject::FindByName("ButtonSoundController")
                      ->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    TapPath("/RestPromptCanvas/Dlg/Btn_Back");
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(sound->isPlaying()) << "the close button's sound";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    h().RunFor(0.6);
    EXPECT_TRUE(waited) << "the scaled wait goes on once time runs";

    // The next reminder after another 30 minutes of counted time.
    Play(3599 - reminder->playedTime);
    EXPECT_FALSE(DialogShown());
    Play(1.5);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(reminder->promptedTimes, 2);
}

}  // namespace
}  // namespace cardmath
