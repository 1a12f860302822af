/*
 * Fills the word problem records from JSON: GetData takes the packaged table and Parse takes text
 * already in memory, and both hand ReadQuestions to the table helpers, so a record is read alike
 * either way.
 */
#include "content/ApplicationQuestionsData.h"

#include "content/TableJson.h"

namespace cardmath {

namespace {

// The key strings are the table's own field names and must match it exactly.
void ReadQuestions(const nlohmann::json& j, ApplicationQuestionsData::Questions& r) {
    table::Read(j, "sentenceAudioID", r.sentenceAudioID);
    table::Read(j, "sentenceStr", r.sentenceStr);
}

}  // namespace

std::vector<ApplicationQuestionsData::Questions> ApplicationQuestionsData::GetData() {
    return table::LoadValues<Questions>(ResourcePath, ReadQuestions);
}

std::vector<ApplicationQuestionsData::Questions> ApplicationQuestionsData::Parse(
    const std::string& text, const std::string& source) {
    return table::ParseValues<Questions>(text, source, ReadQuestions);
}

}  // namespace cardmath
