#pragma once

#include "engine/Callback.h"
#include "engine/WWWForm.h"

#include <nlohmann/json.hpp>

#include <string>

namespace cardmath {

class TipLine;

// A month's list from the service for a calendar (play reports, homework): the loading tip
// over the mask, then the reply's `result` on SUCCESS, or the error on the tip line (kept 3
// seconds). An expired token gets one silent login with the stored account and then
// `again` (the caller's request once more, with the new token); a second expiry stops.
struct AccountListRequest {
    using OnResult = engine::Callback<void(const nlohmann::json& result)>;

    // GET path (after the host) with `form` and the stored token last.
    static void Get(TipLine& tip, const std::string& path, engine::WWWForm form, OnResult onResult,
                    engine::Callback<void()> again);
};

}  // namespace cardmath
