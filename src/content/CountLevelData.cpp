/*
 * Turns the counting table into level records and interprets their text fields on demand. GetData
 * and Parse both run ReadLevel for each level, which fills the shared header and then the items
 * through ReadItem. Lists and ranges stay as raw strings in ItemInfo until a getter splits them.
 */
#include "content/CountLevelData.h"

#include "content/TableJson.h"
#include "content/TextList.h"

namespace cardmath {

namespace {

void ReadItem(const nlohmann::json& j, CountLevelData::ItemInfo& r) {
    table::Read(j, "index", r.index);
    table::Read(j, "backgroundID", r.backgroundID);
    table::Read(j, "isThingsOnBackground", r.isThingsOnBackground);
    table::Read(j, "thingsID", r.thingsID);
    table::Read(j, "thingsCount", r.thingsCount);
    table::Read(j, "isRandom", r.isRandom);
    table::Read(j, "randomThingCount", r.randomThingCount);
    table::Read(j, "thingsGroupID", r.thingsGroupID);
}

void ReadLevel(const nlohmann::json& j, CountLevelData::LevelInfo& r) {
    table::ReadLevelHeader(j, r);
    table::ReadList(j, "items", r.items, ReadItem);
}

}  // namespace

std::vector<std::string> CountLevelData::ItemInfo::GetThingIDs() const {
    return TextList::Split(thingsID);
}

// A bad entry gives 0 instead of being skipped, so later counts keep their positions: entries 3,
// x, 5 become 3, 0, 5.
std::vector<int32_t> CountLevelData::ItemInfo::GetThingCounts() const {
    std::vector<int32_t> counts;
    for (const std::string& s : TextList::Split(thingsCount))
        counts.push_back(TextList::ToInt(s).value_or(0));
    return counts;
}

// The text is read again on each call, so a range may give a different number each time; keep the
// result if one question needs it twice.
int32_t CountLevelData::ItemInfo::GetRandomThingCount() const {
    return TextList::ReadCountOrRange(randomThingCount);
}

std::vector<CountLevelData::LevelInfo> CountLevelData::GetData() {
    return table::LoadValues<LevelInfo>(ResourcePath, ReadLevel);
}

std::vector<CountLevelData::LevelInfo> CountLevelData::Parse(const std::string& text,
                                                             const std::string& source) {
    return table::ParseValues<LevelInfo>(text, source, ReadLevel);
}

}  // namespace cardmath
