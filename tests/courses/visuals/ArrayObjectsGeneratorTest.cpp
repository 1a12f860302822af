/*
 * Runs the picture grid of a card course under a simulated clock and checks where pictures land,
 * when they appear and when the completion callback fires. The fixture builds a camera, a
 * click-sound object and a generator; a test requests a plain array, a sum or a difference,
 * advances time through the harness, then reads the sprites back from showingSprites. Pictures
 * leave that list by entering the collecting box or by a clear, and go to spritePool, which serves
 * later arrays. Many checks sit just before and just after an expected moment, so the time steps
 * within a test depend on each other.
 */
#include "content/MyResourcesSimpleManager.h"
#include "courses/ButtonSoundController.h"
#include "courses/visuals/ArrayObjectsGenerator2.h"
#include "courses/visuals/ObjectSprite2.h"
#include "courses/visuals/ObjectsCollectingBox.h"
#include "engine/Animation.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "harness/Harness.h"
#include "shell/GameInfoSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace cardmath {
namespace {

using engine::GameObject;

class ArrayTest : public ::testing::Test {
protected:
    ArrayTest() {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        // Half the view height is 5 units, which puts the top edge at y = 5. The expected grid
        // positions are worked out from this, so another size would shift them.
        camera->set_orthographicSize(5);
        camera->gameObject()->set_tag("MainCamera");
        GameObject::Create("ButtonSound")->AddComponent<ButtonSoundController>();
        generator = ArrayObjectsGenerator2::Create();
        owner = GameObject::Create("Course");
        h.Step();
    }
    engine::Callback<void()> Count() {
        return engine::Bind(owner, [this] { ++completed; });
    }
    // Indexes without a bounds check, so i must be below showingSprites.size().
    ObjectSprite2* At(int i) const {
        return generator->showingSprites[static_cast<size_t>(i)].get();
    }
    static float ScaleOf(const engine::Ref<GameObject>& part) {
        return part->transform().localScale().x;
    }
    // Gives the number as it is seen: a hidden canvas counts as an empty label although its text
    // component still holds the number.
    static std::string Label(ObjectSprite2* s) {
        return s->canvas->activeSelf() ? s->text->text() : "";
    }

    // Members are initialised before the constructor body, so the harness exists when the scene
    // objects are created; declared first, it is also destroyed last.
    harness::Harness h{{0.02}};
    ArrayObjectsGenerator2* generator = nullptr;
    GameObject* owner = nullptr;
    int completed = 0;
};

TEST_F(ArrayTest, APlainArrayIsLaidAcrossTheScreenAndPopsUpOneByOne) {
    // Seven pictures share 0.7 s, so one is due every 0.1 s and the last, at index 6, at 0.6 s.
    generator->Generate({7}, "Images/Things", {"w001"}, false, 5, 0.7f, Count());
    ASSERT_EQ(generator->showingSprites.size(), 7u);
    // 7.5 units wide, five cells of 1.5; rows 2.56 × 0.88 apart from y = 5 − 0.75.
    EXPECT_FLOAT_EQ(generator->spriteScale, 1.5f * 0.8f / 2.56f);
    EXPECT_FLOAT_EQ(generator->spriteStepY, -2.56f * 0.8f * 1.1f);
    // The first cell's centre lies half a cell inside the left edge: -3.75 + 0.75 = -3. With five
    // to a row, index 6 is in the second row and second column: x = -3 + 1.5, y = 4.25 - 2.56 ×
    // 0.88.
    EXPECT_NEAR(At(0)->transform().localPosition().x, -3, 1e-5);
    EXPECT_NEAR(At(0)->transform().localPosition().y, 4.25, 1e-5);
    EXPECT_NEAR(At(6)->transform().localPosition().x, -1.5, 1e-5);
    EXPECT_NEAR(At(6)->transform().localPosition().y, 4.25 - 2.2528, 1e-4);
    EXPECT_EQ(At(0)->gameObject()->name(), "w001");
    EXPECT_TRUE(At(0)->audioSource->isPlaying()) << "the first pops at once, with its sound";
    EXPECT_EQ(ScaleOf(At(1)->colorSprite), 0.0f);
    h.RunFor(0.11);
    EXPECT_GT(ScaleOf(At(1)->colorSprite), 0.0f);
    EXPECT_EQ(ScaleOf(At(2)->colorSprite), 0.0f);
    h.RunFor(0.48);
    EXPECT_EQ(completed, 0);
    h.RunFor(0.03);  // the last one appears at 0.6 s
    EXPECT_EQ(completed, 1);
    h.RunFor(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ScaleOf(At(6)->colorSprite), 1.0f);
}

TEST_F(ArrayTest, NothingToShowCompletesAtOnceAndAMissingPicturePlaysOnWithAPlaceholder) {
    engine::LogCapture log;
    // No time passes before the check, so the callback has to run inside Generate itself. A zero
    // count and an empty list have the same outcome: one warning and one completion.
    generator->Generate({0}, "Images/Things", {"w001"}, true, 5, 1, Count());
    EXPECT_EQ(completed, 1);
    generator->Generate({}, "Images/Things", {}, true, 5, 1, Count());
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(log.Count("nothing to show", engine::LogLevel::Warning), 2);

    generator->Generate({3}, "Images/Things", {"w999"}, false, 5, 0.3f, Count());
    EXPECT_EQ(log.Count("a placeholder is shown", engine::LogLevel::Warning), 1)
        << "logged once, not per picture";
    ASSERT_EQ(generator->showingSprites.size(), 3u);
    EXPECT_GT(At(2)->GetSpriteWidth(), 0.0f);
    h.RunFor(0.5);
    EXPECT_EQ(completed, 3);
}

TEST_F(ArrayTest, RandomPlacementShufflesWithItsOwnGenerator) {
    // Notes the first number of the shared sequence, then seeds it again. Had Generate drawn from
    // it, the draw afterwards would no longer be the first and would differ from expected.
    engine::Random::InitState(11);
    const int expected = engine::Random::Range(0, 1 << 30);
    engine::Random::InitState(11);
    generator->SeedPlacement(5);
    generator->Generate({4, 6}, "Images/Things", {"w001", "w002"}, true, 5, 1, Count());
    auto order = generator->randomArrayIndex;
    std::vector<int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // 4 + 6 pictures give ten places, so sorting must yield 0 to 9 without gap or repeat. The next
    // check also needs a placement seed whose shuffle is not already in order.
    EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_NE(order, sorted);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), expected) << "the shared sequence is untouched";

    generator->ClearShowingObject();
    generator->SeedPlacement(5);
    generator->Generate({4, 6}, "Images/Things", {"w001", "w002"}, true, 5, 1, Count());
    EXPECT_EQ(generator->randomArrayIndex, order);
    EXPECT_EQ(generator->spritePool.size(), 0u) << "the pool served every picture again";
}

TEST_F(ArrayTest, ASumColoursGreyPicturesAndRedPointsAsTheCardGrows) {
    generator->GeneratePlusSubstractThings(true, 3, 2, "Images/Things", "w002", 5, 1, Count());
    // A sum fills a page of 20 places: indices 0 to 2 in colour, 3 and 4 in grey, the rest red
    // points. The points hold their numbers too, but on a hidden canvas.
    ASSERT_EQ(generator->showingSprites.size(), 20u);
    h.RunFor(1.1);
    EXPECT_EQ(completed, 1);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ScaleOf(At(i)->colorSprite), i < 3 ? 1.0f : 0.0f);
        EXPECT_EQ(ScaleOf(At(i)->graySprite), i >= 3 && i < 5 ? 1.0f : 0.0f);
        EXPECT_EQ(Label(At(i)), i < 5 ? std::to_string(i + 1) : "");
        EXPECT_EQ(At(i)->text->text(), std::to_string(i + 1));
    }
    EXPECT_EQ(At(5)->gameObject()->name(), "redPoint");

    // The value replaces the previous one and is not added to it. Here 3 + 2 = 5 colours both grey
    // pictures; 4 then reaches 3 + 4 = 7 and turns the points at indices 5 and 6 into numbered
    // pictures.
    generator->PlusSubValue(2);
    h.RunFor(0.2);
    EXPECT_EQ(ScaleOf(At(3)->colorSprite), 1.0f);
    EXPECT_EQ(ScaleOf(At(4)->colorSprite), 1.0f);
    EXPECT_EQ(ScaleOf(At(5)->colorSprite), 0.0f);
    generator->PlusSubValue(4);
    h.RunFor(0.2);
    EXPECT_EQ(ScaleOf(At(5)->colorSprite), 1.0f);
    EXPECT_EQ(Label(At(5)), "6");
    EXPECT_EQ(Label(At(6)), "7");
    EXPECT_EQ(Label(At(7)), "");
    // Back to 1: the pending steps of a change are applied at once when a new value comes.
    generator->PlusSubValue(1);
    // No step runs between the two calls, so the change to 1 is still pending when 3 arrives. The
    // end state is 3 + 3 = 6: index 5 coloured, index 6 an unlabelled point again.
    generator->PlusSubValue(3);
    h.RunFor(0.3);
    EXPECT_EQ(ScaleOf(At(5)->colorSprite), 1.0f);
    EXPECT_EQ(ScaleOf(At(6)->colorSprite), 0.0f);
    EXPECT_EQ(Label(At(6)), "");
}

TEST_F(ArrayTest, PagesAndTheOutOfPageMarkers) {
    // 15 + 8: the page from 21 holds 3 grey pictures and 17 red points; 15 lies before it.
    generator->GeneratePlusSubstractThings(true, 15, 8, "Images/Things", "w002", 5, 0.4f, Count());
    // The total 23 selects the page that starts at index 20 and shows 21 to 40. None of the first
    // 15 lies on it, and 23 - 20 = 3 places belong to the second number.
    EXPECT_EQ(generator->plusSubStartShowIndex, 20);
    EXPECT_EQ(generator->plusSubShowNumber1, 0);
    EXPECT_EQ(generator->plusSubShowNumber2, 3);
    EXPECT_EQ(At(0)->text->text(), "21");
    EXPECT_EQ(At(2)->text->text(), "23");
    h.RunFor(0.5);
    ASSERT_TRUE(generator->lessIndecator->activeSelf());
    EXPECT_EQ(generator->lessIndecatorText->text(), "15");
    EXPECT_FALSE(generator->moreIndecator->activeSelf());
    generator->PlusSubValue(0);
    EXPECT_FALSE(generator->lessIndecator->activeSelf()) << "the same value only hides them";
    generator->PlusSubValue(9);  // 24 lies on the page
    h.RunFor(0.5);
    EXPECT_FALSE(generator->lessIndecator->activeSelf());
    generator->PlusSubValue(30);  // 45 lies beyond it
    h.RunFor(2);
    ASSERT_TRUE(generator->moreIndecator->activeSelf());
    EXPECT_EQ(generator->moreIndecatorText->text(), "45");
}

TEST_F(ArrayTest, ADifferenceRingsWhatRemainsAndCrossesOutFromTheEnd) {
    generator->GeneratePlusSubstractThings(false, 5, 4, "Images/Things", "w003", 5, 0.5f, Count());
    // A difference is not padded to 20 places: 5 that remain and 4 to take away make 9.
    ASSERT_EQ(generator->showingSprites.size(), 9u);
    h.RunFor(0.6);
    EXPECT_EQ(completed, 1);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(ScaleOf(At(i)->colorSprite), 1.0f) << i;
        EXPECT_EQ(At(i)->circle->gameObject()->activeSelf(), i < 5) << i;
    }
    h.Step();
    const float normal = At(3)->canvas->transform().localScale().x;
    EXPECT_FLOAT_EQ(At(4)->canvas->transform().localScale().x, 2 * normal)
        << "the fifth is enlarged";

    generator->PlusSubValue(4);
    // Notes each number in the first frame its cross has any size, and the find keeps it from
    // being noted again. Forty steps of 0.02 s give the four crosses 0.8 s to appear.
    std::vector<int> crossed;
    for (int frame = 0; frame < 40; ++frame) {
        h.Step();
        for (int i = 8; i >= 0; --i)
            if (ScaleOf(At(i)->substractSymbol) > 0 &&
                std::find(crossed.begin(), crossed.end(), i + 1) == crossed.end())
                crossed.push_back(i + 1);
    }
    EXPECT_EQ(crossed, (std::vector<int>{9, 8, 7, 6}));
    // Going from 4 to 3 takes back the cross made last: 9, 8 and 7 stay crossed, so index 5 is
    // clear and index 6 is not.
    generator->PlusSubValue(3);
    h.RunFor(0.3);
    EXPECT_EQ(ScaleOf(At(5)->substractSymbol), 0.0f);
    EXPECT_EQ(ScaleOf(At(6)->substractSymbol), 1.0f);
}

TEST_F(ArrayTest, TappingAPictureSaysItsNameAndARedPointOnlyClicks) {
    generator->GeneratePlusSubstractThings(true, 1, 1, "Images/Things", "w001", 5, 0.1f, Count());
    h.RunFor(0.3);
    auto* camera = engine::Camera::main();
    auto screenOf = [&](int i) {
        const engine::Vec3 p = camera->WorldToScreenPoint(At(i)->transform().position());
        return engine::Vec2{p.x, p.y};
    };
    auto* click = ButtonSoundController::instance()->audioSource.get();
    h.TapAt(screenOf(0));
    EXPECT_TRUE(click->isPlaying());
    ASSERT_TRUE(generator->audioSource->clip());
    EXPECT_EQ(generator->audioSource->clip()->name(), "w001");
    EXPECT_TRUE(generator->audioSource->isPlaying());

    // Both sources are silenced so that what plays after the second tap can come from that tap
    // alone. With 1 + 1 the pictures take indices 0 and 1, which makes index 5 a red point.
    generator->audioSource->Stop();
    click->Stop();
    h.TapAt(screenOf(5));
    EXPECT_TRUE(click->isPlaying());
    EXPECT_FALSE(generator->audioSource->isPlaying());
}

TEST_F(ArrayTest, PicturesFlyIntoTheBoxOneAfterAnotherAndReturnToThePool) {
    generator->Generate({2, 1, 2, 1}, "Images/Things", {"w001", "w002", "w001", "w002"}, false, 5,
                        0.1f, Count());
    h.RunFor(0.2);
    ObjectsCollectingBox* box = generator->objectsCollectingBox.get();
    box->OpenBox();
    EXPECT_TRUE(box->box_front->activeSelf());
    h.Step();
    EXPECT_TRUE(box->box_back->GetComponent<engine::Animation>()->IsPlaying("open"));

    // The w002 pictures are at positions 2 and 5: they leave after 0.2 s and 0.5 s.
    GameObject* second = At(2)->gameObject();
    // The objects are held by pointer because pictures that enter the box drop out of
    // showingSprites, after which an index may name another picture.
    GameObject* fifth = At(5)->gameObject();
    const engine::Vec3 start2 = second->transform().position();
    const engine::Vec3 start5 = fifth->transform().position();
    // The delay is the index times the interval, 2 × 0.1 and 5 × 0.1, so pictures that stay behind
    // count as well. The checks at about 0.19, 0.22, 0.49 and 0.52 s bracket both departures.
    generator->EnterBox("w002", 0.1f);
    h.RunFor(0.19);
    EXPECT_EQ(second->transform().position(), start2);
    h.RunFor(0.03);
    EXPECT_NE(second->transform().position(), start2);
    h.RunFor(0.27);
    EXPECT_EQ(fifth->transform().position(), start5);
    h.RunFor(0.03);
    EXPECT_NE(fifth->transform().position(), start5);
    bool bounced = false;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            // The bounce is sampled while waiting, since it may be over once both pictures are in.
            // Six pictures less two leave the four awaited here.
            bounced = bounced || box->GetComponent<engine::Animation>()->IsPlaying("bounce");
            return generator->showingSprites.size() == 4;
        },
        2));
    EXPECT_TRUE(bounced) << "a picture entering the box restarts its bounce";
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(generator->spritePool.size(), 2u);
    box->CloseBox();
    EXPECT_FALSE(box->box_front->activeSelf());
}

TEST_F(ArrayTest, AClearDuringTheRevealOrAFlightLeavesNothingBehind) {
    generator->Generate({10}, "Images/Things", {"w001"}, false, 5, 1, Count());
    // At 0.1 s apart, only part of the ten pictures has appeared by now; shown or not, all ten
    // must reach the pool.
    h.RunFor(0.3);
    generator->ClearShowingObject();
    h.RunFor(1);
    EXPECT_EQ(completed, 0) << "a cleared question does not complete";
    EXPECT_EQ(generator->spritePool.size(), 10u);

    generator->Generate({3}, "Images/Things", {"w002"}, false, 5, 0.1f, Count());
    h.RunFor(0.2);
    generator->objectsCollectingBox->OpenBox();
    // With index times interval, departures fall at 0, 0.5 and 1.0 s, so the clear at 0.6 s comes
    // while the last is still due.
    generator->EnterBox("w002", 0.5f);
    h.RunFor(0.6);  // the first is flying, the others wait
    generator->ClearShowingObject();
    generator->Generate({3}, "Images/Things", {"w003"}, false, 5, 0.1f, Count());
    // Taken before any step, as the reference for the new pictures. The 2 s that follow outlast
    // the departure still due, so a leftover flight would show as a moved or missing picture.
    const engine::Vec3 placed = At(1)->transform().position();
    h.RunFor(2);
    ASSERT_EQ(generator->showingSprites.size(), 3u) << "no old flight takes a new picture";
    EXPECT_EQ(At(1)->transform().position(), placed);
    EXPECT_TRUE(At(1)->gameObject()->activeSelf());
}

}  // namespace
}  // namespace cardmath
