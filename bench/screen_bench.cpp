// From the learner's key to the last byte of the next screen, inside study: the answer
// graded, its feedback drawn, its record written back (its fdatasync aside), the next
// question picked, read from the pool and drawn whole for an 80x25 window into a pipe
// that a thread drains, as a terminal would. On the largest index a pool may have
// (32767 questions), every answer right and no wait before the next question (the clock
// is a fixed one). Reports the median, the 99th percentile and the slowest of the turns;
// the bound for the 99th percentile is 2 ms.
//
//   screen_bench [benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_files.h"
#include "bench/pool_generator.h"
#include "console/clock.h"
#include "console/console.h"
#include "study/drill.h"
#include "study/session.h"

// The record's write-back ends with fdatasync, which is the disk's time, not the
// program's: it is left out here.
extern "C" int fdatasync(int) { return 0; }

namespace {

constexpr double kBoundMs = 2.0;

struct Inputs {
    std::string pool_path;
    std::string index_path;
};
Inputs inputs;

// A pipe whose reading end a thread drains, as a terminal would.
class DrainedPipe {
public:
    DrainedPipe() {
        if (pipe2(fds_, O_CLOEXEC) != 0) return;
        reader_ = std::thread([this] {
            char block[1 << 16];
            while (read(fds_[0], block, sizeof block) > 0) {
            }
        });
    }
    ~DrainedPipe() {
        if (fds_[1] >= 0) close(fds_[1]);
        if (reader_.joinable()) reader_.join();
        if (fds_[0] >= 0) close(fds_[0]);
    }
    int write_end() const { return fds_[1]; }

private:
    int fds_[2] = {-1, -1};
    std::thread reader_;
};

// Standard output and standard error go to `fd` while this lives.
class OutputTo {
public:
    explicit OutputTo(int fd) : out_(dup(STDOUT_FILENO)), err_(dup(STDERR_FILENO)) {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
    }
    ~OutputTo() {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(out_, STDOUT_FILENO);
        dup2(err_, STDERR_FILENO);
        close(out_);
        close(err_);
    }

private:
    int out_, err_;
};

Key right_key(const IndexRecord& record) {
    switch (record.answer_letter) {
        case 'A': return Key::a;
        case 'B': return Key::b;
        case 'C': return Key::c;
        case 'D': return Key::d;
        default: return Key::y;
    }
}

double percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
    return samples[at];
}

void key_to_next_screen(benchmark::State& state) {
    const FixedClock clock(1797732184);  // a Sunday in December, 02:03:04 UTC
    Session session;
    session.clock = &clock;
    session.index_name = inputs.index_path;
    session.pool_name = inputs.pool_path;
    session.pool_stream.reset(std::fopen(session.pool_name.c_str(), "rb"));
    if (!session.pool_stream || !load_index(session, nullptr)) {
        state.SkipWithError("no session");
        return;
    }
    hash_texts_as_they_are(session);
    session.open_count = count_open(session);
    session.random.seed(1);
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
    const double p99 = percentile(samples, 0.99);
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
    state.counters["within_2ms"] = p99 <= kBoundMs ? 1 : 0;
}

bool make_inputs(BenchDir& dir) {
    inputs.pool_path = dir.file("pool.txt");
    inputs.index_path = dir.file("pool.idx");
    std::FILE* out = std::fopen(inputs.pool_path.c_str(), "wb");
    if (out == nullptr) return false;
    const GeneratedPool pool = write_pool(out, INT64_MAX, "\n", kLongQuestions, kMaxRecords);
    if (std::fclose(out) != 0 || !pool.written || pool.questions != kMaxRecords) return false;
    return index_pool(inputs.pool_path, inputs.index_path) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchDir dir;
    if (!dir.make("screen-bench-") || !make_inputs(dir)) {
        std::perror("screen_bench inputs");
        return 1;
    }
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
