#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cardmath {

// Cuts a byte stream into frames: a 4-byte big-endian signed length L, then L bytes. A
// length of 0 or below, or above the bound, can never be framed: the reader then stops for
// good and says so, rather than wait for ever or buffer without limit.
class ZebRpcFrameReader {
public:
    static constexpr std::size_t RPC_HEADER_LENGTH = 4;
    static constexpr std::int32_t DEFAULT_MAX_FRAME = 1 << 20;

    explicit ZebRpcFrameReader(std::int32_t maxFrame = DEFAULT_MAX_FRAME) : m_maxFrame(maxFrame) {}

    void Append(std::string_view bytes);
    // The next whole payload, or none until more bytes arrive (or after a bad header).
    std::optional<std::string> Next();
    bool failed() const { return m_failed; }
    // The length of the bad header that stopped the reader.
    std::int32_t badLength() const { return m_badLength; }
    std::size_t buffered() const { return m_data.size() - m_start; }

    // The frame of a payload: its length, big-endian, then the bytes.
    static std::string Frame(std::string_view payload);

private:
    std::string m_data;
    std::size_t m_start = 0;
    std::int32_t m_maxFrame;
    std::int32_t m_badLength = 0;
    bool m_failed = false;
};

}  // namespace cardmath
