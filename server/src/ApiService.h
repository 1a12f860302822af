#pragma once

#include "AccountService.h"
#include "ApiTypes.h"
#include "RecordService.h"

#include <optional>

namespace cardmath::server {

class Form;
class Log;
class Storage;
struct Settings;

// The endpoints under the API base: checks the signature of every request, then the
// session where one is needed, and answers with the JSON envelope.
class ApiService {
public:
    ApiService(const Settings& settings, Storage& storage, Log& log, Clock clock);

    ApiReply Handle(const ApiRequest& request);

private:
    // An error reply when the signature fields are missing, wrong, stale or replayed.
    std::optional<ApiReply> CheckSignature(const Form& form);

    const Settings& m_settings;
    Storage& m_storage;
    Log& m_log;
    Clock m_clock;
    AccountService m_accounts;
    RecordService m_records;
};

}  // namespace cardmath::server
