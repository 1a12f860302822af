// Opening the play-report calendar from the account bar against the real server on loopback,
// with a month of 500 play records and, as the baseline measured in the same run, with an
// empty month. Frame time is the time spent inside the engine's frames from the tap until the
// month's marks are drawn (waiting for the reply between frames is not frame time). Then a day
// of 200 records is opened and its table scrolled to the end by dragging, counting the live row
// objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "AccountTestBed.h"
#include "MenuBar.h"
#include "Storage.h"
#include "account/AccountPanels.h"
#include "account/DataManager.h"
#include "account/OruUtilManager.h"
#include "engine/GameObject.h"
#include "engine/LoopListView.h"
#include "shell/GameInfoSet.h"
#include "support/TestServer.h"

namespace cardmath {
namespace {

using engine::GameObject;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 500;
constexpr int kOnDayOne = 200;
constexpr int kRounds = 5;
const std::string kBar = "/Canvas/MainUI/AccountBar";
const std::string kPanel = "/Canvas/UI/Overlay/ReportPanel";

bool Shown(const std::string& path) {
    GameObject* object = GameObject::FindByPath(path);
    return object && object->activeInHierarchy() && !object->isDestroying();
}

// Frames until `done`, timing each; real time passes between them for the reply to arrive.
struct FrameTime {
    double totalMs = 0;
    double longestMs = 0;
    int frames = 0;
};
FrameTime StepUntil(harness::Harness& h, const std::function<bool()>& done) {
    FrameTime time;
    const auto giveUp = Clock::now() + std::chrono::seconds(20);
    while (!done() && Clock::now() < giveUp) {
        const auto start = Clock::now();
        h.Step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        time.totalMs += ms;
        time.longestMs = std::max(time.longestMs, ms);
        ++time.frames;
        if (!done())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!done())
        time.totalMs = -1;
    return time;
}

struct Run {
    FrameTime open;       // best of the rounds
    FrameTime openTable;  // the day of kOnDayOne records
    int liveRowsMax = 0;  // while scrolling that table to its end
    int tableRows = 0;
};

// A student with `records` play records this month (kOnDayOne of them on the 1st when there
// are that many), logged in on the bar; the calendar opened kRounds times.
Run Measure(int records) {
    Run run;
    server::test::TempDir dir;
    auto server = std::make_unique<server::test::TestServer>("sqlite:" + dir.path() + "/s.db");
    account::test::AccountTestBed bed;
    bed.ServeAt(server->port());
    const std::int64_t student = server->AddStudent("minsu", "pw");
    const std::string today = Nodo::OruUtilManager::GetTimeStringByTsSecond(
        Nodo::OruUtilManager::GetTimeStampSecond(), "%Y-%m");
    const int year = std::stoi(today.substr(0, 4));
    const int month = std::stoi(today.substr(5, 2));
    for (int i = 0; i < records; ++i) {
        const int day = i < kOnDayOne ? 1 : 2 + i % 27;
        server::PlayRecord record;
        record.studentId = student;
        record.subjectId = 37 + i % 4;
        record.stageNum = 1 + i % 12;
        record.startTime = std::stoll(
            Nodo::OruUtilManager::GetTsByDate10(year, month, day, 8 + i % 12, i % 60, 0, 0));
        record.endTime = record.startTime + 90;
        record.content = R"({"Items":[],"Result":{"Achievement Rate":"80%","Start Time":")" +
                         std::to_string(record.startTime) +
                         R"(","Learning Time":"90","PassOrNot":"1"}})";
        server->storage().AddPlayRecord(record);
    }

    DataManager& data = DataManager::instance();
    data.SetUserName("minsu");
    data.SetPassword("pw");
    GameInfoSet::isShuPing = true;
    AccountPanels::Register();
    GameObject* bar = account::test::BuildMenuBar();
    harness::Harness& h = bed.harness();
    bar->SetActive(true);
    StepUntil(h, [&] { return Shown(kBar + "/BtnReport"); });

    char lastDay[8];
    std::snprintf(lastDay, sizeof lastDay, "%d_%d", month, records ? 2 + (records - 1) % 27 : 1);
    const std::string days = kPanel + "/Content/Calendar/Days/";
    const std::string markedLast = days + lastDay + "/Image";
    const std::string markedFirst = days + std::to_string(month) + "_1/Image";
    for (int r = 0; r < kRounds; ++r) {
        h.Tap(kBar + "/BtnReport");
        // Marked when there are records; otherwise open once the loading tip has come and gone.
        bool loading = false;
        const FrameTime open = StepUntil(h, [&] {
            if (!Shown(kPanel))
                return false;
            if (records)
                return Shown(markedFirst) && Shown(markedLast);
            const bool masked = Shown(kPanel + "/Mask");
            loading = loading || masked;
            return loading && !masked;
        });
        if (r == 0 || (open.totalMs >= 0 && open.totalMs < run.open.totalMs))
            run.open = open;
        if (r + 1 < kRounds) {
            h.Tap(kPanel + "/Content/BtnBack");
            h.Frames(2);
        }
    }
    if (records >= kOnDayOne) {
        h.Tap(kPanel + "/Content/Calendar/Days/" + std::to_string(month) + "_1");
        const std::string list = "/Canvas/UI/Overlay/TableUI/Content/List";
        run.openTable = StepUntil(h, [&] { return Shown(list + "/Content/ItemPrefab1"); });
        auto* view = GameObject::FindByPath(list)->GetComponent<engine::LoopListView>();
        run.tableRows = view->count();
        engine::Vec2 centre{};
        h.CenterOf(list, centre);
        for (int i = 0; i < 60 && !view->RowObject(run.tableRows - 1); ++i) {
            h.Drag({centre.x, centre.y - 180}, {centre.x, centre.y + 180}, 0.2);
            h.Frames(2);
            run.liveRowsMax = std::max(run.liveRowsMax, view->liveRows());
        }
        if (!view->RowObject(run.tableRows - 1))
            run.liveRowsMax = -1;  // never reached the end
    }
    AccountPanels::Unregister();
    GameObject::Destroy(GameObject::FindByPath("/Canvas"));
    h.Frames(1);
    return run;
}

void BM_OpenReportCalendar(benchmark::State& state) {
    Run empty, full;
    for (auto _ : state) {
        empty = Measure(0);
        full = Measure(kRecords);
    }
    state.counters["open_empty_month_frame_ms"] = empty.open.totalMs;
    state.counters["open_500_records_frame_ms"] = full.open.totalMs;
    state.counters["open_500_records_longest_frame_ms"] = full.open.longestMs;
    state.counters["open_500_to_empty_ratio"] = full.open.totalMs / empty.open.totalMs;
    state.counters["open_200_row_table_frame_ms"] = full.openTable.totalMs;
    state.counters["table_rows"] = full.tableRows;
    state.counters["live_rows_max_while_scrolling"] = full.liveRowsMax;
}
BENCHMARK(BM_OpenReportCalendar)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace cardmath

BENCHMARK_MAIN();
