/*
 * Loads the counting units through the shared table loader, either from the fixed resource or from
 * given text.
 */
#include "content/UnitsData.h"

#include "content/TableJson.h"

namespace cardmath {

namespace {

// A key that is absent or not a string leaves its field empty.
void ReadUnit(const nlohmann::json& j, UnitsData::UnitInfo& r) {
    table::Read(j, "unitName", r.unitName);
    table::Read(j, "audioID", r.audioID);
}

}  // namespace

std::vector<UnitsData::UnitInfo> UnitsData::GetData() {
    return table::LoadValues<UnitInfo>(ResourcePath, ReadUnit);
}

std::vector<UnitsData::UnitInfo> UnitsData::Parse(const std::string& text,
                                                  const std::string& source) {
    return table::ParseValues<UnitInfo>(text, source, ReadUnit);
}

}  // namespace cardmath
