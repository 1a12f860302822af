/*
 * Loads the subject titles of a language by passing a one-record reader to the shared table
 * loader; text handed in directly goes through the same parsing as a table resource.
 */
#include "content/SubjectData.h"

#include "content/TableJson.h"
#include "shell/GlobalValue.h"

namespace cardmath {

namespace {

// A record without a string title keeps its empty default.
void ReadSubject(const nlohmann::json& j, SubjectData& r) {
    table::Read(j, "title", r.title);
}

}  // namespace

std::vector<SubjectData> SubjectData::GetData() {
    return GetData(GlobalValue::currentLang);
}

std::vector<SubjectData> SubjectData::GetData(const std::string& lang) {
    return table::LoadValues<SubjectData>("ConfigData/" + lang + "/Subject", ReadSubject);
}

std::vector<SubjectData> SubjectData::Parse(const std::string& text, const std::string& source) {
    return table::ParseValues<SubjectData>(text, source, ReadSubject);
}

}  // namespace cardmath
