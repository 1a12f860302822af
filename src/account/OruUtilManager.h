#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Nodo {

// Digests, the request signature, time stamps and texts, and the guarded callback runner
// of the utility layer. Static; frame-loop thread unless a function says otherwise.
class OruUtilManager {
public:
    // Whether TryCatch stops what a callback throws.
    static inline bool bCatch = true;

    // "app_key=<device id>&timestamp=<ms>&sign=<sha1>". The time stamp is strictly larger
    // than the one before in this process: the server refuses a signature it has seen.
    static std::string GetTsTc();

    static std::string Md5Sum(std::string_view strToEncrypt);
    static std::string Sha1(std::string_view str);

    // Milliseconds since 1970-01-01 00:00:00 UTC, rounded half to even.
    static std::string GetTimeStamp();
    static double GetTimeStamp13();
    static std::int64_t GetTimeStampSecond();

    // Milliseconds (or seconds) from the local epoch (1970-01-01 00:00 plus the zone's
    // standard offset, no daylight saving) to the local wall-clock time; `millisecond` is
    // ignored.
    static std::string GetTsByDate(int year, int month, int day, int hour, int minute, int second,
                                   int millisecond);
    static std::string GetTsByDate10(int year, int month, int day, int hour, int minute, int second,
                                     int millisecond);
    // The local epoch plus the milliseconds (or seconds), written with a strftime pattern.
    static std::string GetTimeStringByTs(std::int64_t timestamp, const std::string& format);
    static std::string GetTimeStringByTsSecond(std::int64_t timestamp, const std::string& format);

    // "mm:ss" below an hour, else "hh:mm:ss".
    static std::string SecondToTimeString(std::int64_t nSecond);
    // "1h 1m 1s"; 0 gives the empty text.
    static std::string SecondToTimeStringEn(std::int64_t nSecond);
    // The number after "=" of the last ";"-item of a cookie naming Max-Age (0 when none).
    static std::int64_t GetMaxAge(const std::string& str);

    // `length` characters from `custom` plus the asked-for classes, each drawn from the
    // system's cryptographic random source.
    static std::string GetRandomString(int length, bool useNum, bool useLow, bool useUpp,
                                       bool useSpe, const std::string& custom);

    // Runs ac; while bCatch, what it throws is logged as "nodo catch error: ..." and stops
    // here. An empty ac does nothing.
    static void TryCatch(const std::function<void()>& ac);

    static void DoCrossPlaform(const std::function<void()>& iosAC,
                               const std::function<void()>& androidAC,
                               const std::function<void()>& ortherAC);
    static bool IsiOSPlaform() { return false; }

    // The zone's standard offset from UTC in seconds (east positive), read afresh.
    static std::int64_t StandardOffsetSeconds();
};

}  // namespace Nodo
