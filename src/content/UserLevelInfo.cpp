/*
 * Loads, repairs and saves the learner's level progress, one list and one file per level course.
 * InitializeData walks the course table: it takes the stored list or builds a fresh one, fits it
 * to the number of levels in the content, and writes it back when something changed. LevelPassed
 * later updates the list in memory and saves that course at once. Each save writes the main file
 * first and its backup second, and loading tries them in the same order. The size of the level
 * table decides the length of a list, and while it is zero InitializeData writes nothing.
 */
#include "content/UserLevelInfo.h"

#include "content/AtomicFile.h"
#include "content/MyDataManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "shell/GameInfoSet.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace cardmath {

namespace {

namespace fs = std::filesystem;

// The second good copy of every progress file.
std::string BackupOf(const std::string& filename) {
    return filename + ".bak";
}

// Builds the list for a learner without readable progress: numbered from 1, no stars. With 5
// levels, entries 1 to 3 are open and 4 and 5 locked; with 0 levels the list is empty.
std::vector<UserLevelInfo::LevelInfo> FreshProgress(size_t levels) {
    std::vector<UserLevelInfo::LevelInfo> list(levels);
    for (size_t k = 0; k < levels; ++k) {
        list[k].index = static_cast<int32_t>(k + 1);
        list[k].isLock = k >= 3;  // the first three levels are open from the start
    }
    return list;
}

// Keeps the known entries of a stored list and fits it to the level table: extra entries
// are dropped, new levels start locked unless they are among the first three or follow
// a passed level. True when anything changed.
bool FitToTable(std::vector<UserLevelInfo::LevelInfo>& list, size_t levels) {
    bool changed = list.size() != levels;
    // Entries below this count come from the file and keep their score and lock; those from here
    // on were just added by resize.
    size_t known = std::min(list.size(), levels);
    list.resize(levels);
    for (size_t k = 0; k < levels; ++k) {
        auto& entry = list[k];
        if (k >= known) {
            entry.score = 0.0f;
            // For example, 5 stored levels and a table of 8: if level 5 has stars, level 6 opens,
            // while 7 and 8 stay locked because the new entry before each has score 0. Testing k <
            // 3 first also keeps k - 1 from running below zero.
            entry.isLock = !(k < 3 || list[k - 1].score > 0.0f);
        }
        // The position decides the level number, so a wrong or missing index in the file is
        // corrected here.
        if (entry.index != static_cast<int32_t>(k + 1)) {
            entry.index = static_cast<int32_t>(k + 1);
            changed = true;
        }
    }
    return changed;
}

// Ties a course to its list, file and level count, so loading and saving need no code per course.
// The list is a pointer to member and is applied to the object at hand with this->*.
struct Course {
    CourseType type;
    std::vector<UserLevelInfo::LevelInfo> UserLevelInfo::*list;
    std::string (*filename)();
    size_t (*levels)();
};

// The level counts are functions, so the tables are asked when progress is loaded and not while
// this array is being set up. A level course without a row here is neither loaded nor saved.
const Course kCourses[] = {
    {CourseType::CountNum, &UserLevelInfo::countLevelInfo, &UserLevelInfo::clInfoFilename,
     [] { return MyDataManager::instance().countLevelData.size(); }},
    {CourseType::PlusSub, &UserLevelInfo::plusSubLevelInfo, &UserLevelInfo::psInfoFilename,
     [] { return MyDataManager::instance().plusSubLevelData.size(); }},
    {CourseType::MulDiv, &UserLevelInfo::mulDivLevelInfo, &UserLevelInfo::mdInfoFilename,
     [] { return MyDataManager::instance().mulDivLevelData.size(); }},
    {CourseType::Interest, &UserLevelInfo::instractLevelInfo, &UserLevelInfo::instractInfoFilename,
     [] { return MyDataManager::instance().instractLevelData.size(); }},
};

// Gives null for a course without a row in the table; callers must check for it.
const Course* FindCourse(CourseType type) {
    for (const Course& c : kCourses)
        if (c.type == type)
            return &c;
    return nullptr;
}

// A damaged file is kept beside the progress for whoever looks into it, not overwritten.
void SetAside(const std::string& filename) {
    std::error_code error;
    // The error_code form does not throw: a failed rename is logged and the caller goes on to
    // save. An earlier .damaged file of the same name is replaced.
    fs::rename(filename, filename + ".damaged", error);
    if (error)
        engine::Log::Warning("Progress file ", filename,
                             " could not be set aside: ", error.message());
}

// The stored list of one course: the file, else its good copy, else the whole entries at
// the start of either; none when nothing reads.
// damaged: the file exists and does not read (it is set aside before anything is written).
std::optional<std::vector<UserLevelInfo::LevelInfo>> LoadStored(const std::string& filename,
                                                                bool& restored, bool& damaged) {
    restored = false;
    damaged = false;
    bool exists = fs::exists(filename);
    std::optional<std::string> text;
    if (exists) {
        text = UserLevelInfo::ReadDataFromFile(filename);
        if (text)
            if (auto list = UserLevelInfo::FromJson(*text))
                return list;
        // Reached when the file cannot be read or its text has the wrong shape. The flag stays set
        // even if the backup helps, so the caller still moves the bad file away.
        damaged = true;
    }
    std::optional<std::string> backup;
    if (fs::exists(BackupOf(filename))) {
        backup = UserLevelInfo::ReadDataFromFile(BackupOf(filename));
        if (backup) {
            if (auto list = UserLevelInfo::FromJson(*backup)) {
                engine::Log::Warning("Progress file ", filename,
                                     exists ? " is damaged" : " is missing",
                                     "; restored from its last good copy");
                // Makes the caller save, which brings the main file back from the copy.
                restored = true;
                return list;
            }
        }
    }
    // Tried after both whole reads have failed, since a whole backup can hold more levels than the
    // cut file. The main file goes first again; a text that could not be read at all is skipped.
    for (const auto* torn : {&text, &backup}) {
        if (!*torn)
            continue;
        if (auto list = UserLevelInfo::FromTornJson(**torn)) {
            engine::Log::Warning("Progress file ", filename, " is cut short; its first ",
                                 list->size(), " levels are kept");
            restored = true;
            return list;
        }
    }
    // With no file at all this is an ordinary first start, so nothing is logged.
    if (exists)
        engine::Log::Error("Progress file ", filename,
                           " is damaged and has no good copy; starting fresh progress");
    return std::nullopt;
}

}  // namespace

std::string UserLevelInfo::LocalDataPath() {
    return engine::Application::persistentDataPath() + "/UserLevelInfo/";
}
std::string UserLevelInfo::clInfoFilename() {
    return LocalDataPath() + "countLevelInfo.json";
}
std::string UserLevelInfo::psInfoFilename() {
    return LocalDataPath() + "plusSubLevelInfo.json";
}
std::string UserLevelInfo::mdInfoFilename() {
    return LocalDataPath() + "mulDivLevelInfo.json";
}
std::string UserLevelInfo::instractInfoFilename() {
    return LocalDataPath() + "instractLevelInfo.json";
}

void UserLevelInfo::InitializeData() {
    for (const Course& course : kCourses) {
        const std::string filename = course.filename();
        const size_t levels = course.levels();
        bool restored = false;
        bool damaged = false;
        auto stored = LoadStored(filename, restored, damaged);
        // A list that did not come whole from the main file must be written, otherwise the next
        // start would have to repair or create it again.
        bool save = restored || !stored;
        std::vector<LevelInfo>& list = this->*course.list;
        if (stored) {
            list = std::move(*stored);
            // An empty level table means the content failed to load; fitting the list to
            // it would throw the learner's progress away.
            if (levels > 0 && FitToTable(list, levels)) {
                engine::Log::Info("Progress file ", filename, " fitted to ", levels, " levels");
                save = true;
            }
        } else {
            list = FreshProgress(levels);
        }
        if (save && levels > 0) {
            // Must come before Save, which writes to the same name and would replace the damaged
            // file.
            if (damaged)
                SetAside(filename);
            Save(course.type);
        }
    }
}

// Writes the list as it is in memory. A failed write of the main file leaves the backup untouched,
// and the failure is not passed on to the caller.
void UserLevelInfo::Save(CourseType type) {
    const Course* course = FindCourse(type);
    if (!course)
        return;
    const std::string filename = course->filename();
    const std::string text = ToJson(this->*course->list);
    // The good copy follows the file, so at any moment at least one of them is whole.
    if (SaveData2File(filename, text))
        SaveData2File(BackupOf(filename), text);
}

void UserLevelInfo::SaveCLInfo() {
    Save(CourseType::CountNum);
}
void UserLevelInfo::SavePSInfo() {
    Save(CourseType::PlusSub);
}
void UserLevelInfo::SaveMDInfo() {
    Save(CourseType::MulDiv);
}
void UserLevelInfo::SaveInstractInfo() {
    Save(CourseType::Interest);
}
void UserLevelInfo::SaveAllData() {
    SaveCLInfo();
    SavePSInfo();
    SaveMDInfo();
    SaveInstractInfo();
}

bool UserLevelInfo::SaveData2File(const std::string& filename, const std::string& content) {
    return AtomicFile::Write(filename, content);
}

std::optional<std::string> UserLevelInfo::ReadDataFromFile(const std::string& filename) {
    return AtomicFile::Read(filename);
}

std::string UserLevelInfo::ToJson(const std::vector<LevelInfo>& values) {
    // The ordered variant keeps the keys in the order they are added, so the text follows the
    // layout given in the header.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LevelInfo& v : values) {
        nlohmann::ordered_json entry;
        entry["index"] = v.index;
        entry["isLock"] = v.isLock;
        entry["score"] = static_cast<double>(v.score);
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json root;
    root["values"] = std::move(list);
    return root.dump();
}

std::optional<std::vector<UserLevelInfo::LevelInfo>> UserLevelInfo::FromJson(
    const std::string& text) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
    // next.
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return std::nullopt;
    auto values = root.find("values");
    if (values == root.end() || !values->is_array())
        return std::nullopt;
    std::vector<LevelInfo> list;
    for (const auto& e : *values) {
        // An entry that is no object, or lacks a field, keeps the defaults of LevelInfo: open and
        // without stars. It is still added, because the position in the list stands for the level.
        LevelInfo entry;
        if (e.is_object()) {
            if (auto it = e.find("index"); it != e.end() && it->is_number_integer())
                entry.index = it->get<int32_t>();
            if (auto it = e.find("isLock"); it != e.end() && it->is_boolean())
                entry.isLock = it->get<bool>();
            // Stars are 0 to 3; anything else in the file counts as none.
            if (auto it = e.find("score"); it != e.end() && it->is_number()) {
                const double score = it->get<double>();
                if (std::isfinite(score) && score >= 0 && score <= 3)
                    entry.score = static_cast<float>(score);
            }
        }
        list.push_back(entry);
    }
    return list;
}

// Cuts the text after its last closing brace, closes the array and the root object, and tries to
// parse. A text ending in ...{"index":2,"isLock":false,"score":3.0},{"index":3,"is is cut after
// the 3.0} and so keeps two levels.
std::optional<std::vector<UserLevelInfo::LevelInfo>> UserLevelInfo::FromTornJson(
    const std::string& text) {
    // A progress file holds a few hundred entries; anything far larger is no torn save.
    constexpr std::size_t kLargest = 1 << 20;
    // Each try parses the text again, so the number of steps back is limited.
    constexpr int kTries = 64;
    if (text.size() > kLargest)
        return std::nullopt;
    std::size_t end = text.rfind('}');
    for (int tries = 0; end != std::string::npos && tries < kTries; ++tries) {
        // An empty list counts as a failure here, so the caller can go on to the backup or to
        // fresh progress.
        if (auto list = FromJson(text.substr(0, end + 1) + "]}"); list && !list->empty())
            return list;
        // At position 0 nothing is left to search, and end - 1 would wrap around to the largest
        // value and restart from the end of the text.
        end = end == 0 ? std::string::npos : text.rfind('}', end - 1);
    }
    return std::nullopt;
}

std::string UserLevelInfo::LevelKeyFor(CourseType course) {
    switch (course) {
        case CourseType::CountNum:
            return GameInfoSet::CountNumLevelKey;
        case CourseType::PlusSub:
            return GameInfoSet::PlusSubtractLevelKey;
        case CourseType::MulDiv:
            return GameInfoSet::MultiplyDivisionLevelKey;
        case CourseType::Interest:
            return GameInfoSet::InstractLevelKey;
        default:
            // An empty key tells the two methods below that the course has no stored level:
            // reading gives 0 and writing does nothing.
            return {};
    }
}

int UserLevelInfo::GetLastOpenedLevel(CourseType course) {
    const std::string key = LevelKeyFor(course);
    return key.empty() ? 0 : engine::PlayerPrefs::GetInt(key, 0);
}

void UserLevelInfo::SetLastOpenedLevel(CourseType course, int levelIndex) {
    const std::string key = LevelKeyFor(course);
    if (!key.empty())
        engine::PlayerPrefs::SetInt(key, levelIndex);
}

// Points into this object, so changes made through it are in memory until that course is saved.
std::vector<UserLevelInfo::LevelInfo>* UserLevelInfo::GetLevelInfo(CourseType course) {
    const Course* c = FindCourse(course);
    return c ? &(this->*c->list) : nullptr;
}

bool UserLevelInfo::LevelPassed(CourseType course, int levelIndex, int stars) {
    if (stars < 1)
        return false;
    std::vector<LevelInfo>* list = GetLevelInfo(course);
    // levelIndex is 0-based, unlike LevelInfo::index. Without an entry the level still counts as
    // passed, but no stars are recorded and nothing is saved.
    if (!list || levelIndex < 0 || static_cast<size_t>(levelIndex) >= list->size()) {
        engine::Log::Warning("No progress entry for level ", levelIndex, " of course ",
                             static_cast<int>(course));
        return true;
    }
    LevelInfo& entry = (*list)[static_cast<size_t>(levelIndex)];
    // The score can only rise here: replaying a 3-star level with 1 star leaves 3.
    if (static_cast<float>(stars) > entry.score)
        entry.score = static_cast<float>(stars);
    // The last level has no successor to open. For levelIndex 4 in a list of 5, 4 + 1 < 5 is false
    // and only the score is updated.
    if (static_cast<size_t>(levelIndex) + 1 < list->size())
        (*list)[static_cast<size_t>(levelIndex) + 1].isLock = false;
    Save(course);
    return true;
}

}  // namespace cardmath
