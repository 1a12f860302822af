#pragma once

#include <cstdint>
#include <string>

namespace cardmath::server {

// What a teacher reads from one play record: its questions right and wrong, the rate,
// the time and the stars the app gave for it.
struct RecordSummary {
    int right = 0;
    int wrong = 0;
    int ratePercent = 0;  // "Achievement Rate" of the result
    std::int64_t learningSeconds = 0;
    int stars = 0;
    bool passed = false;

    // Reads the record's JSON text; fields it lacks stay 0.
    static RecordSummary Read(const std::string& content);
    // The app's stars for a rate: none below 60 %, then one, two from 80 %, three from 98 %.
    static int StarsFor(int ratePercent);
};

}  // namespace cardmath::server
