/*
 * Reads the arithmetic level tables, which share one record layout. GetData picks the table by
 * name and Parse takes its text directly; both use ReadPlusLevel, which calls ReadPlusItem for
 * each question.
 */
#include "content/PlusMutiplyLevelData.h"

#include "content/TableJson.h"

namespace cardmath {

namespace {

// The question and answer fields are kept as plain text; nothing here checks or splits them.
void ReadPlusItem(const nlohmann::json& j, PlusMutiplyLevelData::ItemInfo& r) {
    table::Read(j, "index", r.index);
    table::Read(j, "backgroundID", r.backgroundID);
    table::Read(j, "questions", r.questions);
    table::Read(j, "applicationData", r.applicationData);
    table::Read(j, "thingsIDGroup", r.thingsIDGroup);
    table::Read(j, "detailedAnswers", r.detailedAnswers);
    table::Read(j, "answers", r.answers);
    table::Read(j, "isApplicationFormula", r.isApplicationFormula);
}

void ReadPlusLevel(const nlohmann::json& j, PlusMutiplyLevelData::LevelInfo& r) {
    // Fills the LevelHeader part that LevelInfo inherits; the two reads below add the arithmetic
    // fields.
    table::ReadLevelHeader(j, r);
    table::Read(j, "isFreeMode", r.isFreeMode);
    table::ReadList(j, "items", r.items, ReadPlusItem);
}

}  // namespace

std::vector<PlusMutiplyLevelData::LevelInfo> PlusMutiplyLevelData::GetData(
    const std::string& filename) {
    // For example, "PlusSubtract" reads "ConfigData/PlusSubtract".
    return table::LoadValues<LevelInfo>("ConfigData/" + filename, ReadPlusLevel);
}

std::vector<PlusMutiplyLevelData::LevelInfo> PlusMutiplyLevelData::Parse(
    const std::string& text, const std::string& source) {
    return table::ParseValues<LevelInfo>(text, source, ReadPlusLevel);
}

}  // namespace cardmath
