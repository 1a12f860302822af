#pragma once

#include "engine/Callback.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace cardmath {

class AudioSimpleCountroller;

// The spoken word problem: a panda tells the story (its numbers highlighted in the text), a
// pig asks the question and asks for the answer, which the child lays as cards and which
// the course writes into the answer line. A tap on the panda repeats the story, a tap on
// the pig the question; neither interrupts a telling.
//
// SetCartoonProblem tells the story, then asks; `completed` runs once, after the first
// question has been asked. Everything that runs later is bound to the panel.
class CartoonProblem : public engine::Component {
public:
    // The two panel variants of the play scene: for screens less tall than 1.6 times their
    // width, and for the others.
    static constexpr const char* kLessTall = "LT19_10";
    static constexpr const char* kTall = "GQ19_10";
    static constexpr const char* kPandaName = "Cartoon_Panan2";
    static constexpr const char* kPigName = "Cartoon_Pig2";
    static constexpr const char* kNumberColor = "<color=#ff139eff>";

    // Builds the panel (canvas object `name` under parent) and its two characters (world
    // objects under "Cartoons"), hidden, laid out for the orientation.
    static CartoonProblem* Create(engine::GameObject* parent, const std::string& name,
                                  bool isShuPing);

    void SetCartoonProblem(const std::string& applicationID, const std::vector<int32_t>& param,
                           bool isNeedGetFormula, engine::Callback<void()> completed);
    void PlayItemTitle();
    void PlayItemQuestion();
    void AddAnswerString(const std::string& str, bool canDelete);
    void DeleteButtonClicked();
    void ShowRightAnswer(const std::string& answerStr);
    void ClearCartoonProblem();
    void StopAll();
    // What the answer line holds.
    std::string answerText() const;
    // Plays a character's looping clip ("duihua", "animation", "idle"); an empty name stops it
    // in its set-up pose.
    enum class Who { Panda, Pig };
    void AnimateCharacter(Who who, const std::string& clip);
    // Puts the panel and the characters where the orientation wants them.
    void ApplyLayout(bool isShuPing);
    // The room a scene leaves the panel, in the parent's units from its centre: the width, the
    // top (under the counters), the top of the ring of read cards, the bottom of the arc of
    // cards under it and the bottom (the open drawer or the screen's edge).
    struct Room {
        float width = 0;
        float top = 0;
        float ringTop = 0;
        float arcBottom = 0;
        float bottom = 0;
    };
    // Fits the panel around the ring at one scale, no larger than the orientation's: the story
    // and the question above the ring, the answer line with them or under the arc of cards,
    // whichever leaves the larger type. Lying, the characters stand beside the story.
    void FitAroundTheRing(const Room& room);

    engine::Ref<engine::GameObject> cartoons;
    engine::Ref<engine::GameObject> storyBox;
    engine::Ref<engine::GameObject> answerBox;
    engine::Ref<engine::GameObject> pig;
    engine::Ref<engine::GameObject> panda;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> question;
    engine::Ref<engine::Text> answer;
    std::string pigSound = "Cartoon/PigSound";
    std::string pleaseGetAnswer = "Cartoon/PleaseGetAnswer";
    std::string pleaseGetFormula = "Cartoon/PleaseGetFormula";
    engine::Ref<engine::GameObject> needAnswerIcon;
    engine::Ref<engine::GameObject> needFormulaIcon;
    engine::Ref<engine::GameObject> rightAnswerIcon;
    engine::Ref<engine::GameObject> deleteButton;
    engine::Color normalAnswerColor = engine::Color::FromBytes(40, 50, 90);
    engine::Color rightAnswerColor = engine::Color::FromBytes(40, 160, 70);
    engine::Ref<AudioSimpleCountroller> audioSource;

    engine::Vec3 pigLocation;
    engine::Vec3 pandaLocation;
    std::vector<std::string> titleAudios;
    std::vector<float> titleIintervals;
    std::string titleText;
    float titleTime = 0;
    std::vector<std::string> quesAudios;
    std::vector<float> quesIintervals;
    std::string quesText;
    float quesTime = 0;
    bool isNeedGetFormula = false;
    bool isPlayAudio = false;
    engine::Callback<void()> completed;
    int32_t titleIndex = 0;
    int32_t quesIndex = 0;

protected:
    void Update() override;

private:
    enum class Telling { None, Story, Question };
    void ClipStarted(int index);
    void TellingEnded();
    void ShowHint();
    void SetCharacters(bool show);
    void PlaceParts(float storyY, float questionY, float answerY);
    void Fit();
    void StandBesideTheStory(float tallness);
    int StoryLines(const std::string& story) const;

    bool m_isShuPing = true;
    std::optional<Room> m_room;
    int m_storyLines = 4;

    Telling m_telling = Telling::None;
};

}  // namespace cardmath
