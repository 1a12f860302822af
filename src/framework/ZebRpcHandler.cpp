/*
 * Turns calls into JSON text for the link and routes incoming JSON to the handlers a subclass
 * supplies. Outgoing, Call builds the payload, frames it and passes it to the network manager.
 * Incoming, OnCall checks the message shape, reports the server time, then looks up and runs the
 * handler. The custom writer exists to control how strings are escaped.
 */
#include "ZebRpcHandler.h"

#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "ZebNetManager.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace cardmath {

namespace {
void AppendEscaped(std::string& out, char32_t code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(code));
    out += buffer;
}

void WriteString(std::string& out, const std::string& text) {
    out += '"';
    for (const engine::Utf8Char& c : engine::Utf8::Split(text)) {
        if (c.code == '"' || c.code == '\\') {
            out += '\\';
            out += static_cast<char>(c.code);
        } else if (c.code >= 32 && c.code <= 126) {
            out += static_cast<char>(c.code);
        } else if (c.code > 0xFFFF) {
            char32_t v = c.code - 0x10000;
            AppendEscaped(out, 0xD800 + (v >> 10));
            AppendEscaped(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendEscaped(out, c.code);
        }
    }
    out += '"';
}

// Recurses through arrays and objects without adding whitespace; object keys get the same escaping
// as string values.
void Write(std::string& out, const nlohmann::json& value) {
    if (value.is_string()) {
        WriteString(out, value.get<std::string>());
    } else if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i)
                out += ',';
            Write(out, value[i]);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            WriteString(out, key);
            out += ':';
            Write(out, item);
        }
        out += '}';
    } else {
        // Only numbers, booleans and null are left for JSON text, and their dump is plain ASCII
        // already.
        out += value.dump();
    }
}
}  // namespace

void ZebRpcHandler::OnNetError(ZebNetError errorCode) {
    engine::Log::Error("on net error:", ZebNetErrorName(errorCode));
}

std::string ZebRpcHandler::CallPayload(int rpcId, const nlohmann::json* args) {
    nlohmann::json call = nlohmann::json::array();
    call.push_back(rpcId);
    // Null or non-array arguments are sent as an empty list: CallPayload(7, nullptr) gives
    // "[7,[]]".
    call.push_back(args && args->is_array() ? *args : nlohmann::json::array());
    std::string out;
    Write(out, call);
    return out;
}

void ZebRpcHandler::Call(int rpcId, const nlohmann::json* args) {
    ZebNetManager* net = ZebNetManager::Instance();
    // With no network manager the call is dropped without a log entry.
    if (!net)
        return;
    net->SendTcp(ZebRpcFrameReader::Frame(CallPayload(rpcId, args)));
}

void ZebRpcHandler::OnCall(std::string_view content) {
    // With exceptions disabled, malformed text yields a discarded value, which fails the is_array
    // test below.
    nlohmann::json call = nlohmann::json::parse(content, nullptr, false);
    // The array and size tests must come first, because the indexing after them relies on at least
    // four elements. Element 1 is not checked, so handlers must verify their arguments themselves.
    if (!call.is_array() || call.size() < 4 || !call[0].is_number_integer() ||
        !call[2].is_number_integer() || !call[3].is_number_integer()) {
        engine::Log::Error("rpc exception:", "not a call");
        return;
    }
    // Runs before the handler lookup, so a message with an unknown call number still updates the
    // time.
    OnUpdateServerTime(static_cast<std::int32_t>(call[2].get<std::int64_t>()),
                       static_cast<std::int32_t>(call[3].get<std::int64_t>()));
    int rpcId = static_cast<int>(call[0].get<std::int64_t>());
    RpcCallback handler = GetRpcHandler(rpcId);
    if (!handler) {
        engine::Log::Error("bad handler of rpcId:", rpcId);
        return;
    }
    // Only the handler call is guarded: a standard exception from it is logged and OnCall returns
    // normally, while one from the time update or the lookup reaches the caller.
    try {
        handler(call[1]);
    } catch (const std::exception& e) {
        engine::Log::Error("rpc error:", rpcId, ",", e.what());
    }
}

}  // namespace cardmath
