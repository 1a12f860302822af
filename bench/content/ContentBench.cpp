// Loading every content table at start-up, against the baseline of only reading and parsing
// the same files as plain JSON in the same run (the machine is shared, so compare the ratio).
#include "content/MyDataManager.h"
#include "engine/Log.h"
#include "engine/ResourceRoots.h"
#include "engine/Resources.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

const char* const kTables[] = {"ThingsAndAudios", "UnitsAndAudios", "ApplicationAndAudios",
                               "CountNumber",     "PlusSubtract",   "MultiplyDivision",
                               "Instract"};

void SetUp() {
    engine::ResourceRoots::Set({CARDMATH_SOURCE_ASSETS});
    engine::Log::SetMinLevel(engine::LogLevel::Error);
}

// Baseline: read each file and parse it as JSON, nothing more.
void BM_ReadAndParseFilesOnly(benchmark::State& state) {
    SetUp();
    for (auto _ : state) {
        size_t records = 0;
        for (const char* name : kTables) {
            std::ifstream in(std::string(CARDMATH_SOURCE_ASSETS) + "/ConfigData/" + name + ".json");
            std::ostringstream text;
            text << in.rdbuf();
            records += nlohmann::json::parse(text.str()).size();
        }
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_ReadAndParseFilesOnly)->Unit(benchmark::kMicrosecond);

// The facade's full load through the engine's resources (cache dropped each time, as on the
// first load of a run).
void BM_InitializeData(benchmark::State& state) {
    SetUp();
    auto& data = cardmath::MyDataManager::instance();
    for (auto _ : state) {
        engine::Resources::UnloadUnusedAssets();
        data.InitializeData();
        benchmark::DoNotOptimize(data.countLevelData.size());
    }
}
BENCHMARK(BM_InitializeData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
