#pragma once

#include <cstdint>

namespace cardmath {

// The TCP link's state.
enum class ZebNetError : std::uint8_t {
    None = 0,
    BadRpcHandler = 1,
    BadSocket = 2,
    ConnectError = 3,
    SocketSelectError = 4,
    SocketReadError = 5,
    SocketWriteError = 6,
    UnknownError = 7,
    Stopped = 8,
    // A frame header of length 0 or below, or past the frame bound: the stream cannot be
    // framed any further.
    ProtocolError = 9,
};

const char* ZebNetErrorName(ZebNetError error);

}  // namespace cardmath
