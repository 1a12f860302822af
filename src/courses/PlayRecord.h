#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cardmath {

// The play record of a level (`todayClass`): one entry per question and one summary, all
// values text, serialised as {"Items":[...],"Result":{...}} with the keys of GameInfoSet.
// It lives as long as the play screen, so a replayed level appends to the same record.
class PlayRecord {
public:
    struct Item {
        std::string id;
        std::string studentAnswer;
        std::string correctAnswer;
        std::string startTime;
        std::string learningTime;
        std::string passOrNot;
    };
    struct Result {
        std::string achievementRate;
        std::string startTime;
        std::string learningTime;
        std::string passOrNot;
        std::optional<std::string> passingCriteria;  // counting course only
    };
    // Counting appends every judged answer; arithmetic keeps one entry per question.
    enum class EntryRule { Append, ReplaceSameId };
    // The server keeps records of at most this many bytes; the record stays under it with
    // room for its summary, dropping its oldest entries (earlier tries and attempts) first.
    static constexpr std::size_t kMaxContentBytes = 7000;
    static constexpr std::size_t kSummaryBytes = 200;

    // Adds the entry of question `id` (curSubItemIndex - 1); the student text is lower-cased
    // and the learning time is rounded to whole seconds. Keeps the record under the limit.
    void PerTiJiLu(int32_t id, double learningSeconds, const std::string& studentAnswer,
                   const std::string& correctAnswer, const std::string& itemStartTimeStr,
                   const std::string& passOrNot, EntryRule rule);
    // Writes the summary unless test mode is on (then returns false and writes nothing):
    // right * 100 / divisor + "%", the level's start and elapsed time, the pass text and,
    // when given, the pass criterion. Sets GlobalValue::EndTime.
    bool NormalJiLu(const std::string& passOrNot, double levelSeconds,
                    const std::string& levelStartTimeStr, int32_t right, int32_t divisor,
                    bool withPassingCriteria);

    const std::vector<Item>& items() const { return m_items; }
    const std::optional<Result>& result() const { return m_result; }
    std::string ToJson() const;

    // Unix time now in whole seconds, as decimal text.
    static std::string UnixSecondsText();
    // A number with no decimals, rounded to the nearest whole.
    static std::string NoDecimals(double value);

private:
    void KeepUnderLimit();

    std::vector<Item> m_items;
    std::optional<Result> m_result;
    bool m_trimLogged = false;
};

}  // namespace cardmath
