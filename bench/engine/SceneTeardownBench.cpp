// Loading a scene of 5,000 and of 50,000 objects and switching away from it. The teardown
// cost per object at 50,000 is reported as a ratio to that at 5,000, measured in the same
// run: a linear teardown keeps it near that of freeing plain heap trees of the same sizes
// (the baseline; larger trees miss the caches more), a quadratic one grows it tenfold. As a
// scene of 50,000 objects no longer fits the caches, the same ratio between 100,000 and
// 200,000 objects, both well past them, tells a per-object cost that grows with the scene
// from one that only moved from the caches to memory. The heap merges the small blocks freed
// by a teardown only when a large block is next allocated or freed, which may fall inside the
// teardown or after it: allocating and freeing one right after gives the deferred part, and
// the fastest round's teardown with it the whole cost, for the engine and the baseline alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace {

// When the teardown began: the first marker's OnDestroy.
std::chrono::steady_clock::time_point g_firstDestroyed;
bool g_destroyedOne = false;

class Marker : public Component {
protected:
    void OnDestroy() override {
        if (!g_destroyedOne) {
            g_destroyedOne = true;
            g_firstDestroyed = std::chrono::steady_clock::now();
        }
    }
};

Routine WaitLong() {
    for (;;)
        co_await WaitSeconds{1e6};
}

// Half the objects are roots, each with one child; every object has a component, every fifth
// a sprite, every tenth a waiting routine and a pending delayed call.
void BuildScene(int objects) {
    for (int i = 0; i < objects; i += 2) {
        GameObject* root = GameObject::Create("Root");
        GameObject* child = GameObject::Create("Child", root);
        for (GameObject* o : {root, child}) {
            auto* marker = o->AddComponent<Marker>();
            if (i % 10 == 0) {
                marker->StartCoroutine(WaitLong());
                marker->After(1e6, [] {});
            }
        }
        if (i % 10 == 0)
            root->AddComponent<SpriteRenderer>();
    }
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
        .count();
}

// The baseline: freeing the same number of plain heap trees of about the same shape (a name,
// a life anchor, a component, a child), which shows what the heap and the caches alone cost
// per object at each size.
struct PlainPart {
    virtual ~PlainPart() = default;
};
struct PlainNode {
    std::string name = "Object with a name";
    std::shared_ptr<char> life = std::make_shared<char>(0);
    std::unique_ptr<PlainPart> part = std::make_unique<PlainPart>();
    std::vector<std::unique_ptr<PlainNode>> children;
};

// Allocates and frees one block large enough that the heap first merges the small free blocks
// it holds (below the size the heap maps directly).
double LargeBlockNanos() {
    const auto start = std::chrono::steady_clock::now();
    {
        auto block = std::make_unique<char[]>(96 * 1024);
        benchmark::DoNotOptimize(block.get());
    }
    return Since(start);
}

struct Timing {
    double loadNanos = 0;
    double teardownNanos = 0;
    double mergeNanos = 0;
    // The fastest round's teardown and deferred merge together.
    double wholeNanos = 0;
};

Timing Fastest(const std::vector<double>& loads, const std::vector<double>& teardowns,
               const std::vector<double>& merges) {
    double whole = 1e300;
    for (std::size_t i = 0; i < teardowns.size(); ++i)
        whole = std::min(whole, teardowns[i] + merges[i]);
    return {loads.empty() ? 0 : *std::min_element(loads.begin(), loads.end()),
            *std::min_element(teardowns.begin(), teardowns.end()),
            *std::min_element(merges.begin(), merges.end()), whole};
}

Timing PlainFree(int objects, int rounds) {
    std::vector<double> frees, merges;
    for (int r = 0; r < rounds; ++r) {
        std::vector<std::unique_ptr<PlainNode>> roots;
        for (int i = 0; i < objects; i += 2) {
            roots.push_back(std::make_unique<PlainNode>());
            roots.back()->children.push_back(std::make_unique<PlainNode>());
        }
        const auto start = std::chrono::steady_clock::now();
        roots.clear();
        frees.push_back(Since(start));
        merges.push_back(LargeBlockNanos());
    }
    return Fastest({}, frees, merges);
}

// The fastest of a few loads and switches away, each in a fresh engine (the fastest, as the
// machine is shared: noise only ever adds time).
Timing Measure(int objects, int rounds) {
    std::vector<double> loads, teardowns, merges;
    for (int r = 0; r < rounds; ++r) {
        auto c = std::make_unique<ManualClock>();
        ManualClock* clock = c.get();
        EngineConfig config;
        config.clock = std::move(c);
        Engine engine(std::move(config));
        SceneManager::ClearScenes();
        SceneManager::AddScene(0, "Empty", [] {});
        SceneManager::AddScene(1, "Big", [objects] { BuildScene(objects); });
        auto step = [&] {
            clock->Advance(1.0 / 60);
            engine.RunFrame();
        };
        step();
        SceneManager::LoadScene(1);
        auto start = std::chrono::steady_clock::now();
        step();  // builds the scene at the frame's end
        step();  // its Starts
        loads.push_back(Since(start));
        step();
        // From the first object destroyed to the end of the switching frame, and the sweeps
        // of the next frame beyond those of a frame of the empty scene.
        g_destroyedOne = false;
        SceneManager::LoadScene(0);
        step();
        const double switching = Since(g_firstDestroyed);
        start = std::chrono::steady_clock::now();
        step();
        const double sweep = Since(start);
        start = std::chrono::steady_clock::now();
        step();
        teardowns.push_back(switching + sweep - Since(start));
        merges.push_back(LargeBlockNanos());
    }
    SceneManager::ClearScenes();
    return Fastest(loads, teardowns, merges);
}

void BM_SceneTeardown(benchmark::State& state) {
    Timing small, large;
    for (auto _ : state) {
        small = Measure(5000, 31);
        large = Measure(50000, 5);
    }
    const Timing huge = Measure(100000, 3);
    const Timing huger = Measure(200000, 3);
    const Timing plainSmallTiming = PlainFree(5000, 31);
    const Timing plainLargeTiming = PlainFree(50000, 5);
    const double plainSmall = plainSmallTiming.teardownNanos / 5000;
    const double plainLarge = plainLargeTiming.teardownNanos / 50000;
    const double smallPer = small.teardownNanos / 5000;
    const double largePer = large.teardownNanos / 50000;
    state.counters["load_5000_ms"] = small.loadNanos / 1e6;
    state.counters["load_50000_ms"] = large.loadNanos / 1e6;
    state.counters["teardown_5000_ms"] = small.teardownNanos / 1e6;
    state.counters["teardown_50000_ms"] = large.teardownNanos / 1e6;
    state.counters["teardown_ns_per_object_5000"] = smallPer;
    state.counters["teardown_ns_per_object_50000"] = largePer;
    state.counters["per_object_ratio_50000_to_5000"] = largePer / smallPer;
    state.counters["teardown_ns_per_object_100000"] = huge.teardownNanos / 100000;
    state.counters["teardown_ns_per_object_200000"] = huger.teardownNanos / 200000;
    state.counters["per_object_ratio_200000_to_100000"] =
        (huger.teardownNanos / 200000) / (huge.teardownNanos / 100000);
    state.counters["plain_free_ns_per_object_5000"] = plainSmall;
    state.counters["plain_free_ns_per_object_50000"] = plainLarge;
    state.counters["plain_per_object_ratio_50000_to_5000"] = plainLarge / plainSmall;
    state.counters["heap_merge_ns_per_object_5000"] = small.mergeNanos / 5000;
    state.counters["heap_merge_ns_per_object_50000"] = large.mergeNanos / 50000;
    state.counters["plain_heap_merge_ns_per_object_5000"] = plainSmallTiming.mergeNanos / 5000;
    state.counters["plain_heap_merge_ns_per_object_50000"] = plainLargeTiming.mergeNanos / 50000;
    state.counters["with_merge_ns_per_object_5000"] = small.wholeNanos / 5000;
    state.counters["with_merge_ns_per_object_50000"] = large.wholeNanos / 50000;
    state.counters["with_merge_per_object_ratio_50000_to_5000"] =
        (large.wholeNanos / 50000) / (small.wholeNanos / 5000);
    state.counters["plain_with_merge_per_object_ratio_50000_to_5000"] =
        (plainLargeTiming.wholeNanos / 50000) / (plainSmallTiming.wholeNanos / 5000);
}
BENCHMARK(BM_SceneTeardown)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
