// Feeds the frame reader a stream cut into pieces at the positions the input's first bytes
// name: every payload it hands out must be a whole frame of the stream, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/ZebRpcFrameReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    std::size_t cut = data[0] % 16 + 1;
    std::string stream(reinterpret_cast<const char*>(data + 1), size - 1);
    cardmath::ZebRpcFrameReader reader(4096);
    std::size_t consumed = 0;
    for (std::size_t at = 0; at < stream.size(); at += cut) {
        reader.Append(std::string_view(stream).substr(at, cut));
        while (auto payload = reader.Next()) {
            // The payload is exactly the bytes after its header in the stream.
            if (stream.compare(consumed + 4, payload->size(), *payload) != 0)
                std::abort();
            consumed += 4 + payload->size();
        }
        if (reader.buffered() > 4096 + 4 + cut)
            std::abort();  // the buffer must stay bounded
    }
    return 0;
}
