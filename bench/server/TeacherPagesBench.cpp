// How fast the teacher pages answer for a class of 40 children with a year of records
// each, next to the server's answer to an unknown path (the HTTP layer alone) measured in
// the same run. The requests are interleaved, one round at a time, so that a busy moment of
// the shared machine falls on all of them alike.
//   teacher_pages_bench [rounds, default 200] [records per child per day, default 4]
#include "Database.h"
#include "Storage.h"
#include "TimeZone.h"
#include "support/PageClient.h"
#include "support/TempDir.h"
#include "support/TestServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace cardmath::server;
using namespace cardmath::server::test;

namespace {

constexpr int kChildren = 40;
// With the default 4 records a day this makes 40 × 365 × 4 = 58,400 rows.
constexpr int kDays = 365;

// Every row stores this same text. Two of its three answers are right, hence the 67%, and its 41
// seconds match the end time given to each row.
const std::string kRecord =
    R"({"Items":[{"Id":"0","Question":"세 더하기 넷은?","Student Answer":"3+4=7",)"
    R"("Correct Answer":"3+4=7","PassOrNot":"1"},{"Id":"1","Question":"5-2","Student Answer":"3",)"
    R"("Correct Answer":"3","PassOrNot":"1"},{"Id":"2","Question":"2+2","Student Answer":"5",)"
    R"("Correct Answer":"4","PassOrNot":"0"}],"Result":{"Achievement Rate":"67%",)"
    R"("Start Time":"1618500000","Learning Time":"41","PassOrNot":"1"}})";

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One kind of request with its timings, one per round. The client is borrowed and must outlive the
// series.
struct Series {
    std::string name;
    std::string target;
    PageClient* client;
    std::vector<double> ms;
};

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * (values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to the minimum of 10 rounds; the records
    // per day are raised to 1 in the same way.
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    const int perDay = argc > 2 ? std::max(1, std::atoi(argv[2])) : 4;
    TempDir dir;
    Settings settings = TestServer::Defaults();
    settings.argon2MemoryKib = 19456;  // the real cost: the login is not what is timed
    // The database lies inside `dir`, which is declared first and so is destroyed after the
    // server.
    TestServer server("sqlite:" + dir.path() + "/bench.db", settings);
    server.AddTeacher("kim", "kim-pass");
    const std::int64_t now = server.NowMs() / 1000;
    std::vector<std::int64_t> children;
    const auto fillStart = std::chrono::steady_clock::now();
    for (int c = 0; c < kChildren; ++c) {
        children.push_back(server.AddStudent("어린이" + std::to_string(c + 1), "pw", "kim"));
    }
    // One transaction holds all the rows; with a commit for each row SQLite would spend most of
    // the fill waiting for the disk.
    server.storage().database().Transaction([&](SqlConnection& sql) {
        for (const auto child : children) {
            for (int day = 0; day < kDays; ++day) {
                for (int i = 0; i < perDay; ++i) {
                    // Counts back from now: day 2, i = 3 starts 172800 + 5400 + 600 = 178,800
                    // seconds ago. The last 600 keep even the newest record in the past, since it
                    // ends 41 and is received 60 seconds after its start.
                    const std::int64_t start = now - day * 86400 - i * 1800 - 600;
                    // The subject cycles through 37 to 40 and the stage through 1 to 20: day 5, i
                    // = 2 gives subject 37 + 7 % 4 = 40 and stage 6. Four records a day therefore
                    // touch all four subjects.
                    sql.Query(
                        "INSERT INTO play_records (student_id, plan_id, subject_id, stage_num, "
                        "start_time, end_time, content, received_at) "
                        "VALUES ($1, NULL, $2, $3, $4, $5, $6, $7)",
                        {child, std::int64_t{37 + (day + i) % 4}, std::int64_t{1 + day % 20}, start,
                         start + 41, kRecord, start + 60});
                }
            }
        }
    });
    for (const auto child : children) {
        // Every second day from today to day 26, so 14 assignments for each child.
        for (int day = 0; day < 28; day += 2) {
            server.storage().AssignHomework(child, TimeZone("UTC").DateKey(now + day * 86400), 38,
                                            3, now);
        }
    }
    std::printf("class: %d children, %d records each (%d a day for %d days); filled in %.0f ms\n",
                kChildren, kDays * perDay, perDay, kDays,
                Milliseconds(std::chrono::steady_clock::now() - fillStart));

    PageClient teacher(server.port());
    // A client of its own, so the baseline is asked for without the teacher's login.
    PageClient anonymous(server.port());
    // A successful login answers with a redirect, 303. Going on without one would time refusals
    // instead of the pages.
    if (teacher.LogIn("kim", "kim-pass").status != 303) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    // The baseline must stay first: the ratios below divide by the median of series[0].
    std::vector<Series> series = {
        {"unknown path (baseline)", "/nothing/here", &anonymous, {}},
        {"class list", "/teacher/class", &teacher, {}},
        {"child page (month, chart)",
         "/teacher/children/" + std::to_string(children[20]),
         &teacher,
         {}},
        {"homework calendar", "/teacher/homework", &teacher, {}},
    };
    for (auto& s : series) {  // warm-up, and a check that each page answers
        const auto reply = s.client->Get(s.target);
        // The baseline is recognised by its client and must answer 404; the teacher's pages must
        // answer 200. These first replies are not added to the timings.
        if (reply.status != (s.client == &anonymous ? 404 : 200)) {
            std::fprintf(stderr, "%s answered %d\n", s.target.c_str(), reply.status);
            return 1;
        }
    }
    for (int round = 0; round < rounds; ++round) {
        for (auto& s : series) {
            const auto start = std::chrono::steady_clock::now();
            // The reply is dropped here, since the status was checked in the warm-up.
            s.client->Get(s.target);
            s.ms.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        }
    }
    const double base = Quantile(series[0].ms, 0.5);
    std::printf("%-28s %10s %10s %10s %8s\n", "request (new connection)", "median ms", "p95 ms",
                "max ms", "ratio");
    for (const auto& s : series) {
        std::printf("%-28s %10.3f %10.3f %10.3f %8.1f\n", s.name.c_str(), Quantile(s.ms, 0.5),
                    Quantile(s.ms, 0.95), Quantile(s.ms, 1.0), Quantile(s.ms, 0.5) / base);
    }
    // The class export reads every record once: timed a few times on its own.
    std::vector<double> csv;
    std::size_t bytes = 0;
    // Five samples put the median at index 0.5 × 4 = 2, the third smallest. `bytes` keeps the size
    // of the last reply.
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        bytes = teacher.Get("/teacher/export/records.csv").body.size();
        csv.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    std::printf("%-28s %10.3f (%zu bytes, median of 5)\n", "class CSV export", Quantile(csv, 0.5),
                bytes);
    return 0;
}
