#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ZebNetError.h"

namespace cardmath {

// Maps incoming call numbers to callbacks and hears the server time of every message.
class ZebRpcHandler {
public:
    using RpcCallback = std::function<void(const nlohmann::json& args)>;

    virtual ~ZebRpcHandler() = default;
    virtual void OnNetError(ZebNetError errorCode);
    // Sends one call over the network manager's link.
    virtual void Call(int rpcId, const nlohmann::json* args);
    // One incoming payload: [call number, [arguments], server seconds, milliseconds].
    virtual void OnCall(std::string_view content);
    virtual RpcCallback GetRpcHandler(int rpcId) = 0;
    virtual void OnUpdateServerTime(std::int32_t serverSec, std::int32_t severMilliSec) = 0;

    // The payload of a call: [rpcId, args] with every character outside printable ASCII
    // written as a lower-case \u escape, so its length in bytes is its length in characters.
    static std::string CallPayload(int rpcId, const nlohmann::json* args);
};

}  // namespace cardmath
