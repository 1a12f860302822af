#pragma once

#include <string>
#include <vector>

namespace cardmath {

// Subject titles of one language ("ConfigData/<lang>/Subject"), one per record.
struct SubjectData {
    std::string title;

    struct TO {
        std::vector<SubjectData> values;
    };

    // Reads the table of the current language (GlobalValue::currentLang).
    static std::vector<SubjectData> GetData();
    // Reads the table of one language.
    static std::vector<SubjectData> GetData(const std::string& lang);
    static std::vector<SubjectData> Parse(const std::string& text, const std::string& source);
};

}  // namespace cardmath
