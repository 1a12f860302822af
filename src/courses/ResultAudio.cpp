/*
 * Turns an arithmetic expression or a multiplication into a list of clip names and hands it to the
 * narrator, which receives the completion callback. Awake must run before either play method, as
 * it fills m_narrator; with no narrator they do nothing.
 */
#include "courses/ResultAudio.h"

#include "courses/AudioSimpleCountroller.h"
#include "courses/DigitalPronunciation.h"
#include "engine/GameObject.h"

#include <charconv>
#include <optional>

namespace cardmath {

namespace {

void AddNumber(std::vector<std::string>& clips, std::string_view digits) {
    // from_chars leaves value untouched when it finds no digits, so such a piece is spoken as 0.
    int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    auto pieces = DigitalPronunciation::GetPronunciation(value, false);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces.size() == 3 && i == 1 && pieces[i] == "0")
            continue;
        clips.push_back("Numbers1/" + pieces[i]);
    }
}

// The null result also serves ExpressClips as its test for characters that do not end a number.
const char* OperationClip(char op) {
    switch (op) {
        case '+':
            return "Operation/plus";
        case '-':
            return "Operation/substract";
        case '*':
            return "Operation/multiply";
        case '/':
            return "Operation/divided";
        default:
            return nullptr;
    }
}

}  // namespace

void ResultAudio::Awake() {
    m_narrator = GetOrAddComponent<AudioSimpleCountroller>();
}

std::vector<std::string> ResultAudio::ExpressClips(const std::string& express) {
    std::string text;
    for (char c : express)
        if (c != ' ')
            text.push_back(c);
    const size_t equal = text.find('=');
    const std::string left = text.substr(0, equal);
    std::vector<std::string> clips;
    size_t start = 0;
    // The loop runs one step past the end so that the last number is flushed too. For "12+3=15", i
    // = 2 yields "12" and plus, and i = 4 yields "3".
    for (size_t i = 0; i <= left.size(); ++i) {
        if (i < left.size() && !OperationClip(left[i]))
            continue;
        AddNumber(clips, std::string_view(left).substr(start, i - start));
        if (i < left.size())
            clips.push_back(OperationClip(left[i]));
        start = i + 1;
    }
    // The equals sign gets no clip, and with nothing after it no result is added.
    if (equal != std::string::npos && equal + 1 < text.size())
        AddNumber(clips, std::string_view(text).substr(equal + 1));
    return clips;
}

void ResultAudio::PlayExpressAudio(const std::string& express,
                                   engine::Callback<void()> completedAction) {
    if (AudioSimpleCountroller* narrator = m_narrator.get())
        narrator->Play(ExpressClips(express), std::nullopt, false, std::move(completedAction));
}

void ResultAudio::PlayMultiplication(int32_t first, int32_t second,
                                     engine::Callback<void()> completedAction) {
    std::vector<std::string> clips;
    // Pieces are added directly, so a middle zero that AddNumber would drop is kept here.
    for (int32_t n : {first, second, first * second})
        for (const auto& piece : DigitalPronunciation::GetPronunciation(n, false))
            clips.push_back("Numbers1/" + piece);
    if (AudioSimpleCountroller* narrator = m_narrator.get())
        narrator->Play(std::move(clips), std::nullopt, false, std::move(completedAction));
}

}  // namespace cardmath
