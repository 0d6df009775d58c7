// From the learner's key to the last byte of the next screen, inside study: the answer
// graded, its feedback drawn, its record written back and its line appended to the
// answer log (their fdatasync aside), the next question picked, read from the pool and
// drawn whole for an 80x25 window into a pipe that a thread drains, as a terminal would.
// On the largest index a pool may have (32767 questions), every answer right and no wait
// before the next question (the clock is a fixed one). Reports the median, the 99th
// percentile and the slowest of the turns; the bound for the 99th percentile is 2 ms.
//
//   screen_bench [benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/drained_output.h"
#include "bench/drill_session.h"
#include "bench/percentile.h"
#include "bench/sync_switch.h"
#include "console/clock.h"
#include "console/console.h"
#include "index/record.h"
#include "study/drill.h"
#include "study/session.h"

namespace {

constexpr double kBoundMs = 2.0;

LargestPool inputs;

void key_to_next_screen(benchmark::State& state) {
    const FixedClock clock(1797732184);  // a Sunday in December, 02:03:04 UTC
    Session session;
    std::string err;
    if (!open_drill_session(session, inputs.pool_path, inputs.index_path, clock, &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    std::vector<double> samples;
    samples.reserve(1 << 16);
    {
        DrainedPipe pipe;
        OutputTo redirect(pipe.write_end());
        Console console;
        console.draw_as_terminal(Size{80, 25});
        DrillTurn turn(session);
        if (!ask_next_question(console, session, turn)) {
            state.SkipWithError("no question");
            return;
        }
        for (auto _ : state) {
            const Key key = right_key(session.records[turn.current]);
            const auto start = std::chrono::steady_clock::now();
            take_answer(console, session, turn, key);
            const bool asked = ask_next_question(console, session, turn);
            const auto end = std::chrono::steady_clock::now();
            if (!asked) {
                state.SkipWithError("the drill ended");
                break;
            }
            const double ms = std::chrono::duration<double, std::milli>(end - start).count();
            samples.push_back(ms);
            state.SetIterationTime(ms / 1000.0);
        }
        console.clear();
    }
    if (!session.answer_log.failure.empty()) state.SkipWithError(session.answer_log.failure.c_str());
    const double p99 = percentile(samples, 0.99);
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
    state.counters["within_2ms"] = p99 <= kBoundMs ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchDir dir;
    std::string err = "cannot make a temporary folder\n";
    if (!dir.make("screen-bench-") || !make_largest_pool(dir, inputs, &err)) {
        std::fprintf(stderr, "screen_bench inputs: %s", err.c_str());
        return 1;
    }
    // The syncs are the disk's time, not the program's.
    skip_fdatasync(true);
    std::printf("index: %ld records of %s; bound for the 99th percentile: %.1f ms\n", kMaxRecords,
                inputs.pool_path.c_str(), kBoundMs);
    std::fflush(stdout);
    benchmark::RegisterBenchmark("key_to_next_screen/32767_questions/80x25", key_to_next_screen)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(20000);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
