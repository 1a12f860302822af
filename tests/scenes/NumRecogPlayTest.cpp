/*
 * Plays the number-recognition course through the real play scene, laying cards on the virtual pad
 * and checking what is shown, said and counted. An answer follows one path: the number appears in
 * the centre, a ring fills, the course judges, then the clips play and the prompt comes up. The
 * tests steer by course->cycle.isDetected, which is true while cards are being read and false once
 * they are judged. A second answer in the same test therefore has to go through ClearAndWaitReady
 * first.
 */
#include "PlaySceneFixture.h"

#include "courses/AudioSimpleCountroller.h"
#include "courses/CourseNumRecogController.h"
#include "courses/ObjectDetectedShow.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/ObjectSprite2.h"
#include "courses/visuals/PointsController.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace cardmath {
namespace {

using F = vision::CardFace;

class NumRecogPlay : public PlaySceneFixture {
protected:
    void SetUp() override {
        Open(CourseType::NumRecog);
        course = CourseNumRecogController::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use course
        // without a null check.
        ASSERT_NE(course, nullptr);
        ASSERT_TRUE(course->enabled());
    }
    const std::vector<std::string>& Spoken() const { return scene().narrator->audios; }
    bool Judged() const { return !course->cycle.isDetected; }
    // Lays the cards, waits until they are shown and judged; the manual seconds from shown
    // to judged.
    double ShowAndJudge(std::initializer_list<F> faces, const std::string& text) {
        Lay(faces);
        // EXPECT rather than ASSERT, because ASSERT_* returns no value and does not compile in a
        // function returning double. After a timeout a time is still returned.
        EXPECT_TRUE(Until([&] { return CenterText() == text; })) << "shown as " << text;
        const double shown = engine::Time::timeAsDouble();
        EXPECT_TRUE(Until([&] { return Judged(); }));
        return engine::Time::timeAsDouble() - shown;
    }
    void ClearAndWaitReady() {
        pad().Clear();
        ASSERT_TRUE(Until([&] { return course->cycle.isDetected && !PromptShown(); }));
    }
    int ShownDots() const {
        int shown = 0;
        PointsController* points = scene().points.get();
        for (int r = 0; r < points->rowCount(); ++r)
            for (int s = 0; s < PointsController::kSlotsPerRow; ++s)
                if (points->Slot(r, s) && points->Slot(r, s)->activeInHierarchy())
                    ++shown;
        return shown;
    }

    CourseNumRecogController* course = nullptr;
};

TEST_F(NumRecogPlay, SevenIsShownAfterTheRingSaidWithTheThingAndTheNextCardWaitsForAClearPad) {
    const double ring = ShowAndJudge({F::Digit7}, "7");
    // The tolerance is about 0.042 s, since both moments are noticed only at whole frames.
    EXPECT_NEAR(ring, 1.0, 2.5 / 60) << "judged when the one-second ring is full";
    ASSERT_EQ(scene().detectedShow->showingObjects.size(), 1u);
    EXPECT_EQ(scene().detectedShow->showingObjects[0]->name(), "Number7");

    // Seven things pop up one by one, then the number and the thing's name are said.
    std::vector<int> counts;
    // The predicate runs once per frame and records a count only when it differs from the last, so
    // 0, 0, 1, 1, 2 is kept as 0, 1, 2. The expected list fails if two things pop up in one frame
    // or one vanishes before the prompt.
    ASSERT_TRUE(Until([&] {
        if (counts.empty() || counts.back() != ShownThings())
            counts.push_back(ShownThings());
        return PromptShown();
    }));
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(course->generateThings.size(), 1u);
    EXPECT_TRUE(course->isGenerateThings);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{
                            "Numbers1/7", "Things/" + course->generateThings[0].objectAudioID}));

    // Another card while the seven stays is not read: the prompt stays.
    Lay({F::Digit3});
    Run(2.0);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(CenterText(), "7");
    EXPECT_EQ(course->answeredCount, 1);
    ClearAndWaitReady();
    ShowAndJudge({F::Digit3}, "3");
    EXPECT_EQ(course->answeredCount, 2);
}

TEST_F(NumRecogPlay, TouchingOneAndTwoReadAsTwelveThings) {
    ShowAndJudge({F::Digit1, F::Digit2}, "12");
    EXPECT_EQ(scene().detectedShow->showingObjects.size(), 2u) << "one sprite per digit";
    ASSERT_TRUE(Until([&] { return PromptShown(); }));
    ASSERT_FALSE(course->generateThings.empty());
    EXPECT_EQ(Spoken(), (std::vector<std::string>{
                            "Numbers1/12", "Things/" + course->generateThings[0].objectAudioID}));
}

TEST_F(NumRecogPlay, ZeroPlaysItsOwnClipAndFiftyShowsDots) {
    ShowAndJudge({F::Digit0}, "0");
    ASSERT_TRUE(Until([&] { return PromptShown(); }));
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Numbers1/ZeroIsNothing"}));
    EXPECT_EQ(ShownDots(), 0);
    ClearAndWaitReady();

    ShowAndJudge({F::Digit5, F::Digit0}, "50");
    EXPECT_FALSE(course->isGenerateThings);
    ASSERT_TRUE(Until([&] { return PromptShown(); }));
    EXPECT_EQ(ShownDots(), 50);
    // The whole list is compared, so the clip of the zero answered earlier must be gone from it,
    // and no thing's name may follow the number.
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Numbers1/50"}));
    ClearAndWaitReady();
    EXPECT_EQ(ShownDots(), 0) << "the dots go with the next card";

    // A dot card is read as its count, shown as that many things.
    ShowAndJudge({F::Dots3}, "3");
    EXPECT_TRUE(course->isGenerateThings);
}

TEST_F(NumRecogPlay, ACardRemovedBeforeTheRingIsFullIsNeverJudged) {
    Lay({F::Digit5});
    ASSERT_TRUE(Until([&] { return CenterText() == "5"; }));
    // Short of the one-second ring. Settle below then lets the recogniser catch up without manual
    // time, so the ring cannot fill meanwhile.
    Run(0.6);
    pad().Clear();
    ASSERT_TRUE(Settle()) << "the recogniser saw the card go before the ring filled";
    ASSERT_TRUE(Until([&] { return CenterText().empty(); }));
    // Twice the ring's time, so a ring still running would have filled and been judged by the
    // checks below.
    Run(2.0);
    EXPECT_FALSE(Judged());
    EXPECT_EQ(course->answeredCount, 0);
    EXPECT_FALSE(scene().detectedShow->IsWaiting());
    EXPECT_FALSE(PromptShown());
}

TEST_F(NumRecogPlay, CardsLiftedWhileTheNumberIsSpokenMeanNoPrompt) {
    ShowAndJudge({F::Digit9}, "9");
    pad().Clear();
    ASSERT_TRUE(Until([&] { return course->cycle.isDetected; }));
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(course->answeredCount, 1);
}

}  // namespace
}  // namespace cardmath
