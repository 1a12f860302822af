#pragma once

#include "content/CourseType.h"
#include "engine/Facade.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cardmath {

// The learner's progress: per level course, which levels are open and the best stars of
// each, in four JSON files under the private data folder. Saves are atomic and keep a
// second good copy, so a crash or a damaged file loses at most the save in progress.
class UserLevelInfo : public engine::Facade<UserLevelInfo> {
public:
    struct LevelInfo {
        int32_t index = 0;  // 1-based
        bool isLock = false;
        float score = 0.0f;  // best stars, 0 to 3; 0 = never passed

        bool operator==(const LevelInfo&) const = default;
    };

    // The file wrapper.
    struct TIO {
        std::vector<LevelInfo> values;
    };

    // Persistent data folder + "/UserLevelInfo/".
    static std::string LocalDataPath();
    static std::string clInfoFilename();
    static std::string psInfoFilename();
    static std::string mdInfoFilename();
    static std::string instractInfoFilename();

    // Loads each course's file (or its good copy), adapts it to the level table, or
    // creates fresh progress with the first three levels open.
    void InitializeData();

    void SaveCLInfo();
    void SavePSInfo();
    void SaveMDInfo();
    void SaveInstractInfo();
    void SaveAllData();

    // Replaces the file's content atomically (temporary file, flush to disk, rename);
    // false when the write failed, leaving the previous content.
    static bool SaveData2File(const std::string& filename, const std::string& content);
    // The whole file, or none when it cannot be read.
    static std::optional<std::string> ReadDataFromFile(const std::string& filename);

    // The serialised file text: {"values":[{"index":1,"isLock":false,"score":0.0},...]}.
    static std::string ToJson(const std::vector<LevelInfo>& values);
    // Reads any valid JSON of the file's shape; none when it is not. A score outside 0 … 3
    // reads as 0.
    static std::optional<std::vector<LevelInfo>> FromJson(const std::string& text);
    // The whole entries at the start of a file that was cut short (an older version's torn
    // write, a full disk); none when not one entry is whole.
    static std::optional<std::vector<LevelInfo>> FromTornJson(const std::string& text);

    // The progress list of a level course; null for the free courses.
    std::vector<LevelInfo>* GetLevelInfo(CourseType course);
    // The end-of-level rule: with at least one star, raise the level's score, open the
    // next level and save the course's file. Returns true when the level counts as passed.
    bool LevelPassed(CourseType course, int levelIndex, int stars);

    // The key-value store entry holding the level last opened in a course (0-based; absent
    // reads 0), and its key ("CountNumLevelKey" …); empty for the free courses.
    static std::string LevelKeyFor(CourseType course);
    static int GetLastOpenedLevel(CourseType course);
    static void SetLastOpenedLevel(CourseType course, int levelIndex);

    std::vector<LevelInfo> countLevelInfo;
    std::vector<LevelInfo> plusSubLevelInfo;
    std::vector<LevelInfo> mulDivLevelInfo;
    std::vector<LevelInfo> instractLevelInfo;

private:
    friend class engine::Facade<UserLevelInfo>;
    UserLevelInfo() = default;
    // The first access (instance()) loads or creates the four lists.
    void OnCreated() { InitializeData(); }
    void Save(CourseType course);
};

}  // namespace cardmath
