/*
 * Collects one entry per judged answer plus a closing summary, and turns both into one compact
 * JSON text. PerTiJiLu adds or replaces an entry and then has KeepUnderLimit measure the whole
 * record through ToJson. NormalJiLu sets the summary and leaves the entries alone, so ToJson
 * writes a result only once that call has succeeded. A later summary replaces the earlier one
 * while the entries stay.
 */
#include "courses/PlayRecord.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "shell/GameInfoSet.h"
#include "shell/GlobalValue.h"

namespace cardmath {

std::string PlayRecord::UnixSecondsText() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// std::round takes halves away from zero, while the format alone would normally round them to
// even: 2.5 gives "3" here, not "2".
std::string PlayRecord::NoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", std::round(value));
    return text;
}

void PlayRecord::PerTiJiLu(int32_t id, double learningSeconds, const std::string& studentAnswer,
                           const std::string& correctAnswer, const std::string& itemStartTimeStr,
                           const std::string& passOrNot, EntryRule rule) {
    Item item;
    item.id = std::to_string(id);
    item.studentAnswer = studentAnswer;
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 become where char is signed.
    std::transform(item.studentAnswer.begin(), item.studentAnswer.end(), item.studentAnswer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    item.correctAnswer = correctAnswer;
    item.startTime = itemStartTimeStr;
    item.learningTime = NoDecimals(learningSeconds);
    item.passOrNot = passOrNot;
    if (rule == EntryRule::ReplaceSameId) {
        // A match is overwritten in place, so a question answered again keeps its position;
        // without a match the entry is appended below.
        auto same = std::find_if(m_items.begin(), m_items.end(),
                                 [&](const Item& e) { return e.id == item.id; });
        if (same != m_items.end()) {
            *same = std::move(item);
            KeepUnderLimit();
            return;
        }
    }
    m_items.push_back(std::move(item));
    KeepUnderLimit();
}

void PlayRecord::KeepUnderLimit() {
    // A child who keeps laying wrong counts against the clock, or replays a level many times
    // on one screen, would otherwise grow a record the server refuses whole.
    std::size_t dropped = 0;
    // The last entry stays even if it alone is too long. With 7000 and 200 bytes, trimming goes on
    // while the JSON exceeds 6800, and the text is rebuilt on each pass to get its new size.
    while (m_items.size() > 1 && ToJson().size() + kSummaryBytes > kMaxContentBytes) {
        m_items.erase(m_items.begin());
        ++dropped;
    }
    // The flag limits this to one warning per record, however often entries are dropped.
    if (dropped > 0 && !m_trimLogged) {
        m_trimLogged = true;
        engine::Log::Warning("Play record: over ", kMaxContentBytes,
                             " bytes, the oldest entries are left out");
    }
}

bool PlayRecord::NormalJiLu(const std::string& passOrNot, double levelSeconds,
                            const std::string& levelStartTimeStr, int32_t right, int32_t divisor,
                            bool withPassingCriteria) {
    if (GameInfoSet::isTestMode)
        return false;
    Result result;
    // 100.0 makes the division floating-point: 7 right of 9 is 77.8, written as "78%". A divisor
    // of zero or less gives "0%".
    const double rate = divisor > 0 ? right * 100.0 / divisor : 0.0;
    result.achievementRate = NoDecimals(rate) + "%";
    result.startTime = levelStartTimeStr;
    result.learningTime = NoDecimals(levelSeconds);
    result.passOrNot = passOrNot;
    if (withPassingCriteria)
        result.passingCriteria = NoDecimals(0.6 * 100) + "%";
    m_result = std::move(result);
    GlobalValue::EndTime = UnixSecondsText();
    return true;
}

std::string PlayRecord::ToJson() const {
    // ordered_json writes keys in the order they are assigned, so moving these lines changes the
    // text.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const Item& item : m_items) {
        nlohmann::ordered_json entry;
        entry[GameInfoSet::subjectIndex] = item.id;
        entry[GameInfoSet::studentAnswer] = item.studentAnswer;
        entry[GameInfoSet::correctAnswer] = item.correctAnswer;
        entry[GameInfoSet::startTime] = item.startTime;
        entry[GameInfoSet::learningTime] = item.learningTime;
        entry[GameInfoSet::passorNot] = item.passOrNot;
        items.push_back(std::move(entry));
    }
    nlohmann::ordered_json record;
    record[GameInfoSet::items] = std::move(items);
    if (m_result) {
        nlohmann::ordered_json result;
        result[GameInfoSet::achievementRate] = m_result->achievementRate;
        result[GameInfoSet::startTime] = m_result->startTime;
        result[GameInfoSet::learningTime] = m_result->learningTime;
        result[GameInfoSet::passorNot] = m_result->passOrNot;
        if (m_result->passingCriteria)
            result[GameInfoSet::passingCriteria] = *m_result->passingCriteria;
        record[GameInfoSet::result] = std::move(result);
    }
    // Replacement characters keep a stray byte from making the record unserialisable.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace cardmath
