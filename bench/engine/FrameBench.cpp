// One engine frame with 5,000 active objects (half with an Update), 500 running tweens and
// 500 waiting routines, against baselines measured in the same run: an empty frame and a plain
// loop of 5,000 virtual calls. A second case draws a canvas of 2,000 UI graphics (pictures,
// labels, buttons and a focused field) against the same empty frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/RoutineScheduler.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/Tweens.h"

using namespace engine;

namespace {
constexpr int kObjects = 5000;
// Tweens go to objects 0 to 499 and routines to objects 4500 to 4999, so no object carries both.
constexpr int kTweens = 500;
constexpr int kRoutines = 500;

// Its update is one float addition, as in Derived::Tick, so the gap between a frame and the plain
// loop comes from the engine rather than from the work done.
class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += Time::deltaTime(); }
};

// Overrides nothing, so these objects add to the population without adding an Update of their own.
class Idle : public Component {};

// Never finishes: at 1/60 s a step, the first wait alone would take 60 million frames, so the
// routine stays pending through the whole measurement.
Routine WaitLong() {
    for (;;)
        co_await WaitSeconds{1e6};
}

struct Base {
    virtual ~Base() = default;
    virtual void Tick(float dt) = 0;
};
struct Derived : Base {
    float value = 0;
    void Tick(float dt) override { value += dt; }
};

struct World {
    // Not owned: the engine's config takes the clock over, so this pointer is good only while the
    // engine lives.
    ManualClock* clock;
    std::unique_ptr<Engine> engine;

    explicit World(bool populate) {
        auto c = std::make_unique<ManualClock>();
        // The raw pointer has to be taken before the move below, which leaves c null.
        clock = c.get();
        EngineConfig config;
        config.clock = std::move(c);
        engine = std::make_unique<Engine>(std::move(config));
        // An empty world skips the settling step, so its first frame falls among the timed ones,
        // where the median absorbs it.
        if (!populate)
            return;
        for (int i = 0; i < kObjects; ++i) {
            auto* o = GameObject::Create("Object");
            if (i % 2 == 0)
                o->AddComponent<Spinner>();
            else
                o->AddComponent<Idle>();
            // The duration of a million seconds keeps the tween from completing while frames are
            // being timed.
            if (i < kTweens)
                Tweens::LocalMove(o, {100, 0, 0}, 1e6f);
            // Asking for the base class finds a component on Spinner and Idle objects alike.
            if (i >= kObjects - kRoutines)
                o->GetComponent<Component>()->StartCoroutine(WaitLong());
        }
        Step();  // the Starts
    }
    // Simulated time moves a fixed 1/60 s per call, however long the frame really took, so the
    // load doesn't depend on the machine's speed.
    void Step() {
        clock->Advance(1.0 / 60);
        engine->RunFrame();
    }
};

// Times each call separately and returns the middle value, which a few slow outliers can't shift.
// Needs rounds of at least 1; an even count gives the upper of the two middle values.
template <class F>
double MedianNanos(F&& fn, int rounds) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        times.push_back(
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // Only the middle element has to be in its sorted place: with 201 rounds that is index 100,
    // with 100 times on either side.
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[rounds / 2];
}

double VirtualLoopNanos() {
    std::vector<std::unique_ptr<Base>> items;
    for (int i = 0; i < kObjects; ++i)
        items.push_back(std::make_unique<Derived>());
    return MedianNanos(
        [&] {
            for (auto& item : items)
                item->Tick(0.016f);
            // Makes the compiler treat the stored values as observed, so it can't drop the
            // additions.
            benchmark::ClobberMemory();
        },
        201);
}

void BM_Frame5000Objects(benchmark::State& state) {
    // Baselines first, in this same process and run.
    const double loop = VirtualLoopNanos();
    double empty = 0;
    {
        // The inner block destroys the empty engine before the populated one is built, so the two
        // never exist together.
        World bare(false);
        empty = MedianNanos([&] { bare.Step(); }, 201);
    }
    World world(true);
    for (auto _ : state)
        world.Step();
    // Timed apart from the benchmark loop, so that the frame and its baselines are all medians of
    // 201 rounds.
    const double frame = MedianNanos([&] { world.Step(); }, 201);
    state.counters["frame_us"] = frame / 1000;
    state.counters["empty_frame_us"] = empty / 1000;
    state.counters["virtual_loop_us"] = loop / 1000;
    state.counters["frame_per_virtual_loop"] = frame / loop;
    // Read after the timing, these counts show whether the intended load was still there at the
    // end.
    state.counters["components"] = static_cast<double>(world.engine->componentCount());
    state.counters["tweens"] = static_cast<double>(world.engine->tweens().count());
    state.counters["routines"] = static_cast<double>(world.engine->routines().count());
}
BENCHMARK(BM_Frame5000Objects)->Unit(benchmark::kMicrosecond);

// Each cell holds four graphics, its own picture, a label, a button picture and a caption, which
// makes 2,000; the field adds two more.
constexpr int kUiCells = 500;

// Cells of a picture, a label and a button (its own picture), and one focused field.
void PopulateUi() {
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < kUiCells; ++i) {
        auto* cell = GameObject::CreateUI("Cell", canvas);
        // Twenty columns by 25 rows at a pitch of 30, leaving gaps of 2 between cells. Cell 47 is
        // column 7, row 2, at (-90, -340).
        cell->rectTransform()->set_anchoredPosition(
            {float(i % 20) * 30 - 300, float(i / 20) * 30 - 400});
        cell->rectTransform()->set_sizeDelta({28, 28});
        cell->AddComponent<Image>();
        auto* label = GameObject::CreateUI("Label", cell)->AddComponent<Text>();
        label->set_text("12");
        auto* button = GameObject::CreateUI("Button", cell);
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        GameObject::CreateUI("Caption", button)->AddComponent<Text>()->set_text("ok");
    }
    auto* field = GameObject::CreateUI("Field", canvas);
    field->rectTransform()->set_sizeDelta({300, 60});
    field->AddComponent<Image>();
    auto* text = GameObject::CreateUI("Text", field)->AddComponent<Text>();
    text->rectTransform()->Stretch();
    auto* input = field->AddComponent<InputField>();
    input->set_textComponent(text);
    input->set_text("typed");
    input->ActivateInputField();
}

void BM_FrameUi2000Graphics(benchmark::State& state) {
    double empty = 0;
    {
        World bare(false);
        empty = MedianNanos([&] { bare.Step(); }, 201);
    }
    World world(false);
    // Takes no world, so the engine must already exist when this is called.
    PopulateUi();
    // Keeps the first frame of the new canvas out of the timing.
    world.Step();
    for (auto _ : state)
        world.Step();
    const double frame = MedianNanos([&] { world.Step(); }, 201);
    state.counters["frame_us"] = frame / 1000;
    state.counters["empty_frame_us"] = empty / 1000;
    state.counters["frame_per_empty_frame"] = frame / empty;
    // Counts the commands of the last frame drawn, not a sum over the run.
    state.counters["draw_commands"] = static_cast<double>(world.engine->drawList().commands.size());
}
BENCHMARK(BM_FrameUi2000Graphics)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
