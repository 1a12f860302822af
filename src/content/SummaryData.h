#pragma once

#include "content/SummaryFields.h"

#include <string>
#include <vector>

namespace cardmath {

// The interface texts of one language ("ConfigData/<lang>/Summary"); the first record is used.
struct SummaryData {
#define CARDMATH_SUMMARY_FIELD(member, key) std::string member;
    CARDMATH_SUMMARY_FIELDS(CARDMATH_SUMMARY_FIELD)
#undef CARDMATH_SUMMARY_FIELD

    struct TO {
        std::vector<SummaryData> values;
    };

    // Reads the table of the current language (GlobalValue::currentLang).
    static std::vector<SummaryData> GetData();
    // Reads the table of one language.
    static std::vector<SummaryData> GetData(const std::string& lang);
    static std::vector<SummaryData> Parse(const std::string& text, const std::string& source);
};

}  // namespace cardmath
