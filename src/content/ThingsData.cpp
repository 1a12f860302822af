/*
 * Loads the pictured things as groups, each with its own list of items. Loading the resource and
 * parsing given text share one group reader, which in turn reads the nested items.
 */
#include "content/ThingsData.h"

#include "content/TableJson.h"

namespace cardmath {

namespace {

void ReadThing(const nlohmann::json& j, ThingsData::ThingsInfo& r) {
    table::Read(j, "objectID", r.objectID);
    table::Read(j, "objectName", r.objectName);
    table::Read(j, "objectAudioID", r.objectAudioID);
    table::Read(j, "objectUnit", r.objectUnit);
}

void ReadGroup(const nlohmann::json& j, ThingsData::ThingsGroupInfo& r) {
    table::Read(j, "groupID", r.groupID);
    // An entry of "items" that is not an object stays as a blank thing, so the later ones keep
    // their positions; without an "items" array the group is empty.
    table::ReadList(j, "items", r.items, ReadThing);
}

}  // namespace

std::vector<ThingsData::ThingsGroupInfo> ThingsData::GetData() {
    return table::LoadValues<ThingsGroupInfo>(ResourcePath, ReadGroup);
}

std::vector<ThingsData::ThingsGroupInfo> ThingsData::Parse(const std::string& text,
                                                           const std::string& source) {
    return table::ParseValues<ThingsGroupInfo>(text, source, ReadGroup);
}

}  // namespace cardmath
