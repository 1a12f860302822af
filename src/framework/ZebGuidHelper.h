#pragma once

#include <string>
#include <string_view>

namespace cardmath {

// Name-based UUIDs (versions 3 and 5) as 32 lower-case hex digits without dashes.
class ZebGuidHelper {
public:
    static constexpr const char* DnsNamespace = "6ba7b810-9dad-11d1-80b4-00c04fd430c8";
    static constexpr const char* UrlNamespace = "6ba7b811-9dad-11d1-80b4-00c04fd430c8";
    static constexpr const char* IsoOidNamespace = "6ba7b812-9dad-11d1-80b4-00c04fd430c8";

    // Throws std::invalid_argument for a malformed namespace id and std::out_of_range
    // ("version must be either 3 or 5.") for another version.
    static std::string Create(std::string_view namespaceId, std::string_view name, int version);
};

}  // namespace cardmath
