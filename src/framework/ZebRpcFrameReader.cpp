/*
 * Reassembles length-prefixed messages from arbitrary chunks of bytes. Append adds a chunk, after
 * which Next should be called until it returns nothing, since one chunk may complete several
 * frames. Consumed bytes are skipped by advancing m_start and erased at the next Append.
 */
#include "ZebRpcFrameReader.h"

namespace cardmath {

void ZebRpcFrameReader::Append(std::string_view bytes) {
    if (m_failed)
        return;
    // Drop what was consumed before growing, so the buffer holds at most one frame and a read.
    if (m_start > 0) {
        m_data.erase(0, m_start);
        m_start = 0;
    }
    m_data.append(bytes);
}

std::optional<std::string> ZebRpcFrameReader::Next() {
    if (m_failed || buffered() < RPC_HEADER_LENGTH)
        return std::nullopt;
    // Unsigned bytes prevent sign extension in the shifts: 00 00 01 02 gives 258, while FF FF FF
    // FF gives -1 and is rejected below.
    const auto* p = reinterpret_cast<const unsigned char*>(m_data.data() + m_start);
    auto length =
        static_cast<std::int32_t>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                  (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]});
    if (length <= 0 || length > m_maxFrame) {
        m_failed = true;
        m_badLength = length;
        m_data.clear();
        m_start = 0;
        return std::nullopt;
    }
    // The header stays unconsumed while the payload is partial, so the next call decodes it again.
    if (buffered() < RPC_HEADER_LENGTH + static_cast<std::size_t>(length))
        return std::nullopt;
    std::string payload = m_data.substr(m_start + RPC_HEADER_LENGTH, length);
    m_start += RPC_HEADER_LENGTH + length;
    if (m_start == m_data.size()) {
        m_data.clear();
        m_start = 0;
    }
    return payload;
}

// A 6-byte payload gets the prefix 00 00 00 06.
std::string ZebRpcFrameReader::Frame(std::string_view payload) {
    auto length = static_cast<std::uint32_t>(payload.size());
    std::string frame{static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                      static_cast<char>(length >> 8), static_cast<char>(length)};
    frame.append(payload);
    return frame;
}

}  // namespace cardmath
