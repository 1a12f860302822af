#pragma once

#include <string>
#include <vector>

namespace cardmath {

// The cartoon word problems ("ConfigData/ApplicationAndAudios").
struct ApplicationQuestionsData {
    // Seven pieces: 0-5 tell the story (numbers follow pieces 0, 2 and 4), 6 asks.
    struct Questions {
        std::vector<std::string> sentenceAudioID;
        std::vector<std::string> sentenceStr;
    };

    struct TO {
        std::vector<Questions> values;
    };

    static constexpr const char* ResourcePath = "ConfigData/ApplicationAndAudios";

    static std::vector<Questions> GetData();
    static std::vector<Questions> Parse(const std::string& text, const std::string& source);
};

}  // namespace cardmath
