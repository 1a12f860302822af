/*
 * Reads settings from a file, the environment or single name and value pairs, and checks them. All
 * of these go through the one table in Setters, which maps a name to a function that parses the
 * text and stores it in the struct, so a new entry there is at once known to Apply, LoadFile,
 * LoadEnvironment and Names. Each store overwrites the last, which makes the order of the caller's
 * loads the order of precedence. Number ranges are checked while parsing; Validate looks at the
 * finished values and belongs after the last load.
 */
#include "Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

namespace cardmath::server {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks has no first character to keep; without this return, npos would
    // reach substr as a position and throw.
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The whole text must be one number within min and max, both included. For port, "8080" is
// accepted, while "80a", " 80", "70000" and an empty value throw. The message names the setting
// and its range, since it is what the operator gets to read.
template <typename T>
T ParseNumber(const std::string& name, const std::string& value, T min, T max) {
    T out{};
    const auto* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, out);
    if (ec != std::errc() || ptr != end || out < min || out > max) {
        throw std::invalid_argument("setting " + name + ": '" + value +
                                    "' is not a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max));
    }
    return out;
}

// Case matters: "True" and "on" are refused. Throwing on unknown words keeps a typing error from
// quietly switching a setting off.
bool ParseBool(const std::string& name, const std::string& value) {
    if (value == "true" || value == "1" || value == "yes") {
        return true;
    }
    if (value == "false" || value == "0" || value == "no") {
        return false;
    }
    throw std::invalid_argument("setting " + name + ": '" + value + "' is not true or false");
}

using Setter = std::function<void(Settings&, const std::string&, const std::string&)>;

// Built on the first call and shared afterwards. The map is sorted by name, so Names and
// LoadEnvironment go through the settings alphabetically. Each setter gets the name as well as the
// value, because the parsers put it in their messages.
const std::map<std::string, Setter>& Setters() {
    static const std::map<std::string, Setter> setters = {
        {"listen", [](Settings& s, auto&, auto& v) { s.listenAddress = v; }},
        {"port", [](Settings& s, auto& n, auto& v) { s.port = ParseNumber(n, v, 0, 65535); }},
        {"database", [](Settings& s, auto&, auto& v) { s.database = v; }},
        {"site_address", [](Settings& s, auto&, auto& v) { s.siteAddress = v; }},
        {"application_key", [](Settings& s, auto&, auto& v) { s.applicationKey = v; }},
        {"timestamp_window_seconds",
         [](Settings& s, auto& n, auto& v) {
             s.timestampWindowSeconds = ParseNumber<std::int64_t>(n, v, 1, 86400);
         }},
        {"token_lifetime_seconds",
         [](Settings& s, auto& n, auto& v) {
             // The type must be spelled out: 1 and 366LL would otherwise suggest two different
             // types for T and not compile. The upper bound is 31,622,400 seconds.
             s.tokenLifetimeSeconds = ParseNumber<std::int64_t>(n, v, 1, 366LL * 86400);
         }},
        {"login_failure_limit",
         [](Settings& s, auto& n, auto& v) { s.loginFailureLimit = ParseNumber(n, v, 1, 1000); }},
        {"login_failure_window_seconds",
         [](Settings& s, auto& n, auto& v) {
             s.loginFailureWindowSeconds = ParseNumber<std::int64_t>(n, v, 1, 86400);
         }},
        {"time_zone", [](Settings& s, auto&, auto& v) { s.timeZone = v; }},
        {"max_content_bytes",
         [](Settings& s, auto& n, auto& v) {
             // The HTTP layer refuses form bodies above 16 KiB before we see them.
             s.maxContentBytes = ParseNumber<std::size_t>(n, v, 64, 7000);
         }},
        {"threads", [](Settings& s, auto& n, auto& v) { s.threads = ParseNumber(n, v, 1, 1024); }},
        {"io_threads",
         [](Settings& s, auto& n, auto& v) { s.ioThreads = ParseNumber(n, v, 0, 64); }},
        {"request_timeout_seconds",
         [](Settings& s, auto& n, auto& v) {
             s.requestTimeoutSeconds = ParseNumber(n, v, 1, 600);
         }},
        {"max_connections",
         [](Settings& s, auto& n, auto& v) {
             // For an unsigned type from_chars accepts no minus sign, so "-1" is refused and does
             // not wrap round to a huge limit.
             s.maxConnections = ParseNumber<std::size_t>(n, v, 1, 1000000);
         }},
        {"max_connections_per_address",
         [](Settings& s, auto& n, auto& v) {
             s.maxConnectionsPerAddress = ParseNumber<std::size_t>(n, v, 1, 1000000);
         }},
        {"stop_timeout_seconds",
         [](Settings& s, auto& n, auto& v) { s.stopTimeoutSeconds = ParseNumber(n, v, 0, 600); }},
        {"password_hashes",
         [](Settings& s, auto& n, auto& v) { s.passwordHashes = ParseNumber(n, v, 0, 1024); }},
        {"password_hash_queue",
         [](Settings& s, auto& n, auto& v) { s.passwordHashQueue = ParseNumber(n, v, 0, 100000); }},
        {"database_connections",
         [](Settings& s, auto& n, auto& v) { s.databaseConnections = ParseNumber(n, v, 1, 256); }},
        {"cookie_secure", [](Settings& s, auto& n, auto& v) { s.cookieSecure = ParseBool(n, v); }},
        {"trusted_proxy", [](Settings& s, auto&, auto& v) { s.trustedProxy = v; }},
        {"argon2_memory_kib",
         [](Settings& s, auto& n, auto& v) {
             // The upper bound 4u << 20 is 4,194,304 KiB, which is 4 GiB.
             s.argon2MemoryKib = ParseNumber<std::uint32_t>(n, v, 8, 4u << 20);
         }},
        {"argon2_iterations",
         [](Settings& s, auto& n, auto& v) {
             s.argon2Iterations = ParseNumber<std::uint32_t>(n, v, 1, 100);
         }},
        {"log_file", [](Settings& s, auto&, auto& v) { s.logFile = v; }},
    };
    return setters;
}

bool IsLowerHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

void Settings::Apply(const std::string& name, const std::string& value) {
    const auto it = Setters().find(name);
    if (it == Setters().end()) {
        throw std::invalid_argument("unknown setting '" + name + "'");
    }
    it->second(*this, name, value);
}

// Lines take effect as they are read: a name given twice keeps its last value, and when a line
// throws, the settings from the lines before it stay changed.
void Settings::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::invalid_argument("cannot read config file " + path);
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The comment is cut off before trimming, so a line holding only a comment ends up empty
        // and is skipped. A # inside a value ends the value as well. Without a #, find gives npos
        // and substr keeps the whole line.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        // Only the first = divides the line, so a value may contain more of them: "database =
        // postgresql:host=db" sets database to "postgresql:host=db".
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            throw std::invalid_argument(path + ":" + std::to_string(number) +
                                        ": expected name = value");
        }
        // Apply knows nothing of files, so its error is thrown again with the path and line number
        // in front.
        try {
            Apply(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
}

void Settings::LoadEnvironment() {
    for (const auto& [name, setter] : Setters()) {
        // For example, port is read from CARDMATH_SERVER_PORT. Only the table's names are looked
        // up, so a misspelt variable goes unnoticed, whereas an unknown name in the file throws.
        std::string variable = "CARDMATH_SERVER_" + name;
        std::transform(variable.begin(), variable.end(), variable.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        // A variable that is set but empty still counts: it clears a text setting and makes a
        // numeric one throw.
        if (const char* value = std::getenv(variable.c_str())) {
            setter(*this, name, value);
        }
    }
}

void Settings::Validate(Use use) const {
    // Admin commands may leave the key out, but one that is given must have the right form there
    // too.
    const bool keyNeeded = use == Use::Serve || !applicationKey.empty();
    if (keyNeeded && (applicationKey.size() != 32 || !IsLowerHex(applicationKey))) {
        throw std::invalid_argument(
            "setting application_key: 32 lowercase hexadecimal characters are required (the "
            "key built into the app)");
    }
    // rfind with position 0 can match only at the start, which makes it a prefix test; the same
    // form is used for the site address below.
    if (database.rfind("sqlite:", 0) != 0 && database.rfind("postgresql:", 0) != 0) {
        throw std::invalid_argument("setting database: must start with sqlite: or postgresql:");
    }
    if (database == "sqlite:") {
        throw std::invalid_argument("setting database: sqlite: needs a file path");
    }
    if (siteAddress.rfind("http://", 0) != 0 && siteAddress.rfind("https://", 0) != 0) {
        throw std::invalid_argument("setting site_address: must start with http:// or https://");
    }
    // The name becomes part of a file path below, so it may not be absolute or contain "..". The
    // test for empty comes first because timeZone[0] relies on it. "Europe/Berlin" and "Etc/GMT+1"
    // have an accepted form.
    const bool zoneNameOk =
        !timeZone.empty() && timeZone.find("..") == std::string::npos && timeZone[0] != '/' &&
        std::all_of(timeZone.begin(), timeZone.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '/' || c == '_' || c == '-' || c == '+';
        });
    // The || stops at a name of the wrong form, so the file system is asked only about names that
    // passed the test above.
    if (!zoneNameOk || !std::filesystem::exists("/usr/share/zoneinfo/" + timeZone)) {
        throw std::invalid_argument("setting time_zone: unknown zone '" + timeZone + "'");
    }
}

std::vector<std::string> Settings::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Setters()) {
        names.push_back(entry.first);
    }
    return names;
}

}  // namespace cardmath::server
