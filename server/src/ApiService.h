#pragma once

#include "AccountService.h"
#include "ApiTypes.h"
#include "RecordService.h"

#include <optional>
#include <string_view>

namespace cardmath::server {

class Form;
class Log;
class Storage;
struct Settings;
struct Signature;

// The endpoints under the API base: checks the signature of every request, then the
// session where one is needed, and answers with the JSON envelope.
class ApiService {
public:
    ApiService(const Settings& settings, Storage& storage, Log& log, Clock clock);

    ApiReply Handle(const ApiRequest& request);
    // True for an endpoint under the API base that Handle() answers other than "unknown".
    static bool Knows(std::string_view endpoint);

private:
    // An error reply when the signature fields are missing, wrong or stale; else fills
    // `signature` for the replay guard (spent by Handle, or by a submission's write).
    std::optional<ApiReply> CheckSignature(const Form& form, Signature& signature);

    const Settings& m_settings;
    Storage& m_storage;
    Log& m_log;
    Clock m_clock;
    AccountService m_accounts;
    RecordService m_records;
};

}  // namespace cardmath::server
