/*
 * Posts a form to the service and turns the reply into one of three outcomes: the parsed result
 * handed to the caller, an error text on the tip line, or a login followed by the caller's own
 * repeat. The loading tip goes up before the request, and each reply branch hides it, replaces it
 * or starts the login.
 */
#include "account/AccountListRequest.h"

#include "account/DataManager.h"
#include "account/OruNetWorkManager.h"
#include "account/TipLine.h"
#include "common/JsonEnvelope.h"
#include "shell/GlobalValue.h"

namespace cardmath {

namespace {
void ShowError(TipLine* tip, const std::string& message) {
    tip->isShowTip = true;
    tip->ShowTip(message);
}
}  // namespace

void AccountListRequest::Get(TipLine& tip, const std::string& path, engine::WWWForm form,
                             OnResult onResult, engine::Callback<void()> again) {
    TipLine* line = &tip;
    line->ShowTip(AccountTexts().loading);
    // Read afresh on each call, so a repeat made through `again` sends the token the login has
    // stored.
    form.Add(GlobalValue::kapi_token, DataManager::instance().GetToken());
    auto onError = engine::Bind(
        line, [line](const std::string&) { ShowError(line, AccountTexts().network_error); });
    auto onReply = engine::Bind(line, [line, onResult, again](const std::string& reply) {
        const auto envelope = JsonEnvelope::Parse(reply);
        if (!envelope || envelope->status.empty()) {
            ShowError(line, AccountTexts().network_error);
        } else if (envelope->status == GlobalValue::SUCCESS) {
            line->HideTip();
            // With exceptions off, text that is not JSON gives a discarded value instead of a
            // throw, so onResult has to be ready for one.
            onResult(nlohmann::json::parse(envelope->resultJson, nullptr, false));
        } else if (envelope->status == GlobalValue::FAIL && envelope->resultIsText &&
                   envelope->resultText == GlobalValue::TIMEOUT) {
            ShowError(line, AccountTexts().time_error);
        } else if (envelope->status == GlobalValue::FAIL && envelope->resultIsText &&
                   envelope->resultText == GlobalValue::TOKEN_UNSETTLE && again) {
            // With an empty `again` this branch is passed over and the general error shows, which
            // is how a second expiry ends instead of logging in again.
            DataManager::instance().Login(
                engine::Bind(line, [line] { line->ShowTip(AccountTexts().loading); }),
                engine::Bind(line,
                             [line](const std::string& message) { ShowError(line, message); }),
                again, nullptr);
        } else {
            ShowError(line, AccountTexts().error);
        }
    });
    Nodo::OruNetWorkManager::Ensure()->WWWPostRequest(GlobalValue::hostUrl() + path, form, onError,
                                                      onReply, false, true, true);
}

}  // namespace cardmath
