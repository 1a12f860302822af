/*
 * Static helpers for request stamps, hashes, time text, random strings and guarded calls. Calendar
 * fields become epoch seconds in LocalSeconds, which subtracts the standard offset; the methods
 * that print a timestamp add that offset back before FormatLocal. Stamps read from the clock start
 * at NowNanoseconds and, except in GetTimeStamp13, pass through RoundHalfEven. GetTsTc also keeps
 * its last stamp behind a mutex, and its result is what signed requests carry.
 */
#include "account/OruUtilManager.h"

#include "account/ServiceSettings.h"
#include "common/Digest.h"
#include "common/RequestSignature.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace Nodo {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end and January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down; yoe then
    // stays in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 counts as year 1969: era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
    // At UTC+8, 1970-01-01 08:00 gives 28800 - 28800 = 0. Fields are not range-checked: minute 75
    // counts as an hour and a quarter.
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second - OruUtilManager::StandardOffsetSeconds();
}

std::int64_t NowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// n / unit rounded to the nearest whole number, halves to the even one.
std::int64_t RoundHalfEven(std::int64_t n, std::int64_t unit) {
    std::int64_t q = n / unit;
    std::int64_t r = n % unit;
    // A negative n leaves a negative remainder; this turns q into the floor, so the test below
    // works for both signs.
    if (r < 0) {
        r += unit;
        --q;
    }
    // With unit 1000000, 2500000 stays at 2 and 3500000 goes up to 4.
    if (2 * r > unit || (2 * r == unit && (q % 2 != 0)))
        ++q;
    return q;
}

std::string Two(std::int64_t n) {
    std::string text = std::to_string(n);
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    return text;
}

std::string FormatLocal(std::int64_t utcSeconds, const std::string& format) {
    // Written as wall-clock time of the local epoch: the standard offset, no daylight saving.
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm parts{};
    // The caller has already added the offset, so the UTC conversion is the right one; localtime_r
    // would shift the time twice.
    gmtime_r(&t, &parts);
    char buffer[256];
    const std::size_t n = std::strftime(buffer, sizeof buffer, format.c_str(), &parts);
    // strftime returns 0 when the text does not fit the buffer, which gives an empty string.
    return std::string(buffer, n);
}

}  // namespace

std::string OruUtilManager::GetTsTc() {
    static std::mutex lock;
    static std::int64_t last = 0;
    std::int64_t now = 0;
    {
        std::lock_guard guard(lock);
        // Stamps strictly increase within the process, even for two calls in one millisecond or
        // after the clock steps back: a second call at 1000 gets 1001.
        now = std::max(RoundHalfEven(NowNanoseconds(), 1000000), last + 1);
        last = now;
    }
    return cardmath::RequestSignature::Query(ServiceSettings::applicationKey(),
                                             ServiceSettings::deviceId(), now);
}

std::string OruUtilManager::Md5Sum(std::string_view strToEncrypt) {
    return cardmath::Md5Hex(strToEncrypt);
}

std::string OruUtilManager::Sha1(std::string_view str) {
    return cardmath::Sha1Hex(str);
}

std::string OruUtilManager::GetTimeStamp() {
    return std::to_string(RoundHalfEven(NowNanoseconds(), 1000000));
}

double OruUtilManager::GetTimeStamp13() {
    // Keeps the fraction of a millisecond that GetTimeStamp rounds away.
    return static_cast<double>(NowNanoseconds()) / 1e6;
}

std::int64_t OruUtilManager::GetTimeStampSecond() {
    // Rounds to the nearest second, so the result can be up to half a second ahead of the clock.
    return RoundHalfEven(NowNanoseconds(), 1000000000);
}

std::int64_t OruUtilManager::StandardOffsetSeconds() {
    tzset();
    // timezone counts seconds west of UTC and leaves out daylight saving; negated, UTC+8 gives
    // 28800.
    return -static_cast<std::int64_t>(timezone);
}

std::string OruUtilManager::GetTsByDate(int year, int month, int day, int hour, int minute,
                                        int second, int /*millisecond*/) {
    // The millisecond argument is ignored, so the result is a whole second and ends in 000.
    return std::to_string(LocalSeconds(year, month, day, hour, minute, second) * 1000);
}

std::string OruUtilManager::GetTsByDate10(int year, int month, int day, int hour, int minute,
                                          int second, int /*millisecond*/) {
    return std::to_string(LocalSeconds(year, month, day, hour, minute, second));
}

std::string OruUtilManager::GetTimeStringByTs(std::int64_t timestamp, const std::string& format) {
    return FormatLocal(timestamp / 1000 + StandardOffsetSeconds(), format);
}

std::string OruUtilManager::GetTimeStringByTsSecond(std::int64_t timestamp,
                                                    const std::string& format) {
    return FormatLocal(timestamp + StandardOffsetSeconds(), format);
}

std::string OruUtilManager::SecondToTimeString(std::int64_t nSecond) {
    // 3599 gives "59:59" and 3600 gives "01:00:00".
    if (nSecond < 3600)
        return Two(nSecond / 60) + ":" + Two(nSecond % 60);
    return Two(nSecond / 3600) + ":" + Two(nSecond % 3600 / 60) + ":" + Two(nSecond % 60);
}

std::string OruUtilManager::SecondToTimeStringEn(std::int64_t nSecond) {
    std::string text;
    if (nSecond >= 3600)
        text += std::to_string(nSecond / 3600) + "h ";
    const std::int64_t minutes = nSecond % 3600 / 60;
    if (minutes > 0)
        text += std::to_string(minutes) + "m ";
    if (nSecond % 60 > 0)
        text += std::to_string(nSecond % 60) + "s";
    // Hours and minutes bring their own trailing space: 3600 builds "1h " and returns "1h", 3605
    // gives "1h 5s", and 0 stays empty.
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::int64_t OruUtilManager::GetMaxAge(const std::string& str) {
    std::string item;
    std::size_t start = 0;
    while (start <= str.size()) {
        std::size_t end = str.find(';', start);
        if (end == std::string::npos)
            end = str.size();
        std::string part = str.substr(start, end - start);
        // The match is case-sensitive, and a later part replaces an earlier one: "a=b;
        // Max-Age=3600; Path=/" leaves " Max-Age=3600".
        if (part.find("Max-Age") != std::string::npos)
            item = part;
        start = end + 1;
    }
    const std::size_t equals = item.find('=');
    if (equals == std::string::npos)
        return 0;
    try {
        // stoll stops at the first character that is not a digit; text without a number, or one
        // too large, throws and gives 0.
        return std::stoll(item.substr(equals + 1));
    } catch (const std::exception&) {
        return 0;
    }
}

std::string OruUtilManager::GetRandomString(int length, bool useNum, bool useLow, bool useUpp,
                                            bool useSpe, const std::string& custom) {
    if (length < 1)
        return {};
    // A character present twice, in custom or in both custom and a chosen set, is drawn twice as
    // often.
    std::string alphabet = custom;
    if (useNum)
        alphabet += "0123456789";
    if (useLow)
        alphabet += "abcdefghijklmnopqrstuvwxyz";
    if (useUpp)
        alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The printable ASCII characters without space, letters and digits.
    if (useSpe)
        for (char c = '!'; c <= '~'; ++c)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                alphabet += c;
    if (alphabet.empty())
        return {};
    // Rejection sampling keeps every character equally likely.
    const std::uint32_t size = static_cast<std::uint32_t>(alphabet.size());
    // The largest multiple of size within range. For 62 characters it is 4294967292, and the four
    // values from there up are drawn again because they would favour the first characters.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % size;
    std::string text;
    while (static_cast<int>(text.size()) < length) {
        const std::string hex = cardmath::RandomHex(4);
        const std::uint32_t value = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
        if (value < limit)
            text += alphabet[value % size];
    }
    return text;
}

void OruUtilManager::TryCatch(const std::function<void()>& ac) {
    if (!ac)
        return;
    // With bCatch off, exceptions pass through to the caller.
    if (!bCatch) {
        ac();
        return;
    }
    try {
        ac();
    } catch (const std::exception& error) {
        engine::Log::Error("nodo catch error: ", error.what());
    } catch (...) {
        engine::Log::Error("nodo catch error: unknown error");
    }
}

void OruUtilManager::DoCrossPlaform(const std::function<void()>& /*iosAC*/,
                                    const std::function<void()>& androidAC,
                                    const std::function<void()>& /*ortherAC*/) {
    // Only the Android action can run; the other two are accepted and ignored.
    if (androidAC)
        androidAC();
}

}  // namespace Nodo
