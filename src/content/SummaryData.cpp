/*
 * Loads the interface texts of a language through the shared table loader, with a record reader
 * generated from the same field list that declares the struct's members.
 */
#include "content/SummaryData.h"

#include "content/TableJson.h"
#include "shell/GlobalValue.h"

namespace cardmath {

namespace {

void ReadSummary(const nlohmann::json& j, SummaryData& r) {
// Expands to one Read per (member, key) pair, so an entry added to the field list is both declared
// and read.
#define CARDMATH_READ_FIELD(member, key) table::Read(j, key, r.member);
    CARDMATH_SUMMARY_FIELDS(CARDMATH_READ_FIELD)
#undef CARDMATH_READ_FIELD
}

}  // namespace

std::vector<SummaryData> SummaryData::GetData() {
    return GetData(GlobalValue::currentLang);
}

std::vector<SummaryData> SummaryData::GetData(const std::string& lang) {
    return table::LoadValues<SummaryData>("ConfigData/" + lang + "/Summary", ReadSummary);
}

std::vector<SummaryData> SummaryData::Parse(const std::string& text, const std::string& source) {
    return table::ParseValues<SummaryData>(text, source, ReadSummary);
}

}  // namespace cardmath
