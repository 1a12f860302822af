// Any text read as a data table: no crash, no leak, and every row found again by its key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/ZebDataTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto table = cardmath::ZebDataTable::Parse("fuzz", text);
    if (!table)
        return 0;
    for (const auto& [key, row] : table->rows())
        if (table->FindRow(key) != &row)
            std::abort();
    return 0;
}
