#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace cardmath {

class AudioSimpleCountroller;

// The counting course's question panel: the picture of the thing being asked (or, after a
// wrong count, the right count in its place); a tap on it repeats the spoken question.
class ThingsQuestion : public engine::Component {
public:
    static constexpr float kSize = 220;  // the card's side, canvas units

    // Builds "ThingsQuestion" (a tappable card with "QuestionImage" and "RightAnswerText")
    // under parent, hidden.
    static ThingsQuestion* Create(engine::GameObject* parent);

    // Keeps the clips and says them, unless the narrator is already speaking.
    void SetQuestionAudios(std::vector<std::string> audios);
    // The tap: the click sound, then the question again (same rule).
    void ThingsQuestionClicked();
    // The asked thing's picture, the count text hidden.
    void ShowThing(const std::string& thingID);
    // The right count in place of the picture.
    void ShowRightAnswer(int32_t count);

    engine::Ref<AudioSimpleCountroller> narratorAudio;
    engine::Ref<engine::Image> questionImage;
    engine::Ref<engine::Text> rightAnswerText;
    std::vector<std::string> questionAudios;

private:
    void Play();
};

}  // namespace cardmath
