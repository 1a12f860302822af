#pragma once

#include "content/ApplicationQuestionsData.h"
#include "content/CountLevelData.h"
#include "content/PlusMutiplyLevelData.h"
#include "content/ThingsData.h"
#include "content/UnitsData.h"
#include "engine/Facade.h"

#include <string>
#include <vector>

namespace cardmath {

// The content facade: the level tables of the four level courses and the things, units
// and word problems, loaded once per run. Callers keep pointers into the lists; they stay
// valid until the next InitializeData.
class MyDataManager : public engine::Facade<MyDataManager> {
public:
    static constexpr const char* thingsPath = "Images/Things";
    static constexpr const char* backgroundsPath = "Images/Backgrounds";
    static constexpr const char* applicationAudiosPath = "Audios/Application";

    // Loads things, units, word problems, then the four level tables; replaces the lists.
    void InitializeData();

    std::string GetThingName(const std::string& thingID) const;
    std::string GetThingAudio(const std::string& thingID) const;
    std::string GetThingUnitName(const std::string& thingID) const;
    // The clip id of the first unit named `unit`; empty when none.
    std::string GetUnitAudioID(const std::string& unit) const;
    // The word problem whose first clip id is `id`, or null.
    const ApplicationQuestionsData::Questions* GetQuestionsData(const std::string& id) const;
    // `count` different things, each drawn by group first, then within the group. Asks
    // for more things than the table holds return all of them rather than never ending.
    std::vector<ThingsData::ThingsInfo> GetRandomThingID(int count);
    // `count` different things of one group (fewer when the group is smaller).
    std::vector<ThingsData::ThingsInfo> GetRandomThingID(const std::string& groupID, int count);

    // The first thing with this id (earlier groups win), or null.
    const ThingsData::ThingsInfo* FindThing(const std::string& thingID) const;
    // The first group with this id, or null.
    const ThingsData::ThingsGroupInfo* FindGroup(const std::string& groupID) const;

    std::vector<ThingsData::ThingsGroupInfo> thingsData;
    std::vector<UnitsData::UnitInfo> unitsData;
    std::vector<ApplicationQuestionsData::Questions> questionsData;
    std::vector<CountLevelData::LevelInfo> countLevelData;
    std::vector<PlusMutiplyLevelData::LevelInfo> plusSubLevelData;
    std::vector<PlusMutiplyLevelData::LevelInfo> mulDivLevelData;
    std::vector<PlusMutiplyLevelData::LevelInfo> instractLevelData;

private:
    friend class engine::Facade<MyDataManager>;
    MyDataManager() = default;
    // The first access (instance()) loads every table.
    void OnCreated() { InitializeData(); }
};

}  // namespace cardmath
