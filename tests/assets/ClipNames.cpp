/*
 * Lists the names of the audio clips, backgrounds and card faces that the app can ask for. Some
 * come from fixed lists and loops in the code, others from the loaded content tables. Names taken
 * from content are gathered in a set, so one shared by several entries appears once and the result
 * is sorted. The fixed lists keep the order in which they are built.
 */
#include "ClipNames.h"

#include "content/MyDataManager.h"
#include "courses/DigitalPronunciation.h"

#include <set>

namespace cardmath::assets {

namespace {
// Every piece the number speaker can produce for the numbers it speaks (it keeps the last
// three digits), with and without a following unit.
std::set<std::string> NumberPieces() {
    // The 2000 calls yield mostly the same few pieces, and the set keeps one of each.
    std::set<std::string> pieces;
    for (int32_t n = 0; n <= 999; ++n) {
        for (bool unit : {false, true}) {
            for (auto& piece : DigitalPronunciation::GetPronunciation(n, unit))
                pieces.insert(std::move(piece));
        }
    }
    return pieces;
}
}  // namespace

std::vector<std::string> FixedClipNames() {
    std::vector<std::string> names;
    // Each piece is listed under both number folders, while ZeroIsNothing below is added to
    // Numbers1 alone.
    for (const auto& piece : NumberPieces()) {
        names.push_back("Numbers1/" + piece);
        names.push_back("Numbers2/" + piece);
    }
    names.emplace_back("Numbers1/ZeroIsNothing");
    for (const char* op : {"plus", "substract", "multiply", "divided"})
        names.push_back(std::string("Operation/") + op);
    names.emplace_back("Units/m0501");
    for (const char* bgm : {"认数", "数数", "加减", "乘除", "时间认知"})
        names.push_back(std::string("BGM/") + bgm);
    // Three parts of each answer cartoon's line, three choices per part.
    for (const char* who : {"Right", "Wrong"}) {
        // Gives 2 x 3 x 3 = 18 names, from "Cartoon/Right1_1" to "Cartoon/Wrong3_3".
        for (int part = 1; part <= 3; ++part) {
            for (int choice = 1; choice <= 3; ++choice)
                names.push_back("Cartoon/" + std::string(who) + std::to_string(part) + "_" +
                                std::to_string(choice));
        }
    }
    for (const char* line : {"PigSound", "PleaseGetAnswer", "PleaseGetFormula"})
        names.push_back(std::string("Cartoon/") + line);
    for (const char* line : {"Hello", "CountNum", "PlusSub", "MulDiv", "Interest", "Success"})
        names.push_back(std::string("Course/") + line);
    for (const char* sound : {"click", "tick", "pop", "box", "chime"})
        names.push_back(std::string("UI/") + sound);
    return names;
}

// Must run on loaded tables: empty ones simply give a shorter list, with no error.
std::vector<std::string> ContentClipNames(const MyDataManager& data) {
    std::set<std::string> names;
    for (const auto& group : data.thingsData) {
        for (const auto& thing : group.items)
            names.insert("Things/" + thing.objectAudioID);
    }
    for (const auto& unit : data.unitsData)
        names.insert("Units/" + unit.audioID);
    // A story piece with no text is skipped; the question (entry 6) is always said.
    for (const auto& q : data.questionsData) {
        for (std::size_t i = 0; i < q.sentenceAudioID.size(); ++i) {
            // The size check comes before the text is read because there can be more audio IDs
            // than texts. With seven IDs and the texts "A", "" and "B", entries 0, 2 and 6 are
            // listed: entry 1 is empty, and 3 to 5 have no text.
            const bool said = i == 6 || (i < q.sentenceStr.size() && !q.sentenceStr[i].empty());
            if (said)
                names.insert("Application/" + q.sentenceAudioID[i]);
        }
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> BackgroundNames(const MyDataManager& data) {
    std::set<std::string> names;
    // b0001 to b0009 are listed even if no level names them.
    for (int n = 1; n <= 9; ++n)
        names.insert("b000" + std::to_string(n));
    for (const auto& level : data.countLevelData) {
        for (const auto& item : level.items)
            names.insert(item.backgroundID);
    }
    // These three tables share one type, so a single loop over pointers reads them without
    // copying.
    for (const auto* table :
         {&data.plusSubLevelData, &data.mulDivLevelData, &data.instractLevelData}) {
        for (const auto& level : *table) {
            for (const auto& item : level.items)
                names.insert(item.backgroundID);
        }
    }
    // Items with no background leave one empty name in the set, however many there are; erasing it
    // does nothing when there were none.
    names.erase("");
    return {names.begin(), names.end()};
}

// Digits start at 0 but dots at 1, so the list has 10 + 9 + 5 = 24 names.
std::vector<std::string> CardFaceNames() {
    std::vector<std::string> names;
    for (int d = 0; d <= 9; ++d)
        names.push_back("digit" + std::to_string(d));
    for (int n = 1; n <= 9; ++n)
        names.push_back("dots" + std::to_string(n));
    for (const char* s : {"plus", "minus", "times", "divide", "equals"})
        names.emplace_back(s);
    return names;
}

}  // namespace cardmath::assets
