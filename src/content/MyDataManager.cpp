/*
 * Holds the content tables in memory and answers lookups and random draws over them.
 * InitializeData fills the lists; the finders scan them in order and return pointers into them,
 * while the name, audio and unit getters return copies. The random draws return copied records
 * without repeats and load the things first if that list is empty.
 */
#include "content/MyDataManager.h"

#include "engine/Random.h"

#include <algorithm>

namespace cardmath {

namespace {

// A uniform index into a list of n > 0 entries, from the shared generator.
size_t Pick(size_t n) {
    // The upper bound is exclusive for integers, so n = 3 gives 0, 1 or 2.
    return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
}

}  // namespace

// Assigning the lists frees the old records, so pointers obtained earlier must be looked up again
// afterwards.
void MyDataManager::InitializeData() {
    thingsData = ThingsData::GetData();
    unitsData = UnitsData::GetData();
    questionsData = ApplicationQuestionsData::GetData();
    countLevelData = CountLevelData::GetData();
    plusSubLevelData = PlusMutiplyLevelData::GetData("PlusSubtract");
    mulDivLevelData = PlusMutiplyLevelData::GetData("MultiplyDivision");
    instractLevelData = PlusMutiplyLevelData::GetData("Instract");
}

// A linear scan over all groups; the pointer refers to the record inside thingsData, not to a
// copy.
const ThingsData::ThingsInfo* MyDataManager::FindThing(const std::string& thingID) const {
    for (const auto& group : thingsData)
        for (const auto& thing : group.items)
            if (thing.objectID == thingID)
                return &thing;
    return nullptr;
}

const ThingsData::ThingsGroupInfo* MyDataManager::FindGroup(const std::string& groupID) const {
    for (const auto& group : thingsData)
        if (group.groupID == groupID)
            return &group;
    return nullptr;
}

// An unknown id gives an empty string, the same as a thing whose name is empty; use FindThing to
// tell them apart. The audio and unit getters below behave alike.
std::string MyDataManager::GetThingName(const std::string& thingID) const {
    const auto* thing = FindThing(thingID);
    return thing ? thing->objectName : std::string();
}

std::string MyDataManager::GetThingAudio(const std::string& thingID) const {
    const auto* thing = FindThing(thingID);
    return thing ? thing->objectAudioID : std::string();
}

std::string MyDataManager::GetThingUnitName(const std::string& thingID) const {
    const auto* thing = FindThing(thingID);
    return thing ? thing->objectUnit : std::string();
}

std::string MyDataManager::GetUnitAudioID(const std::string& unit) const {
    for (const auto& u : unitsData)
        if (u.unitName == unit)
            return u.audioID;
    return {};
}

// The first clip id serves as the key of a problem, so a record without clips can never be found;
// the empty check also guards the [0] access.
const ApplicationQuestionsData::Questions* MyDataManager::GetQuestionsData(
    const std::string& id) const {
    for (const auto& q : questionsData)
        if (!q.sentenceAudioID.empty() && q.sentenceAudioID[0] == id)
            return &q;
    return nullptr;
}

// Drawing the group first makes things in small groups likelier: with groups of 2 and 8, the first
// draw picks a given thing with chance 1/4 in the small one and 1/16 in the large one.
std::vector<ThingsData::ThingsInfo> MyDataManager::GetRandomThingID(int count) {
    if (thingsData.empty())
        thingsData = ThingsData::GetData();
    std::vector<ThingsData::ThingsInfo> result;
    size_t total = 0;
    for (const auto& group : thingsData)
        total += group.items.size();
    // Capping at total lets the loop below end: asking for 5 of 3 things gives 3. A count of zero
    // or less is caught before the cast, where -1 would turn into a huge number. With no things
    // wanted is 0 and Pick is never called with 0.
    size_t wanted = count <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(count), total);
    // Identity is the record, not its text: two equal records in two groups are two things.
    std::vector<const ThingsData::ThingsInfo*> taken;
    while (taken.size() < wanted) {
        const auto& group = thingsData[Pick(thingsData.size())];
        // Another group must have items, since wanted is above 0 only when total is.
        if (group.items.empty())
            continue;
        const auto* thing = &group.items[Pick(group.items.size())];
        if (std::find(taken.begin(), taken.end(), thing) != taken.end())
            continue;
        taken.push_back(thing);
        result.push_back(*thing);
    }
    return result;
}

std::vector<ThingsData::ThingsInfo> MyDataManager::GetRandomThingID(const std::string& groupID,
                                                                    int count) {
    if (thingsData.empty())
        thingsData = ThingsData::GetData();
    std::vector<ThingsData::ThingsInfo> result;
    const auto* group = FindGroup(groupID);
    if (!group || count <= 0)
        return result;
    // Without this cap the loop would spin forever once every index is taken; an empty group gives
    // 0 and skips it.
    size_t wanted = std::min<size_t>(static_cast<size_t>(count), group->items.size());
    // Indexes tell the records apart, so equal records at two positions may both be drawn.
    std::vector<size_t> taken;
    while (taken.size() < wanted) {
        size_t i = Pick(group->items.size());
        if (std::find(taken.begin(), taken.end(), i) != taken.end())
            continue;
        taken.push_back(i);
        result.push_back(group->items[i]);
    }
    return result;
}

}  // namespace cardmath
