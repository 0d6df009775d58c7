// study's own work, apart from the terminal, through the drill's own functions: start-up
// on an index of 32767 records, pick_question, the question screen of a 32767-byte text
// (ask_next_question) into a pipe and into /dev/null, the save of an answer (its record
// written back and its line appended to the answer log) with their syncs and without,
// and a whole turn (take_answer, then ask_next_question) without the one-second wait.
// The inputs are generated in a temporary folder. The keyboard code is never run: the
// terminal of whoever runs the benchmark stays as it was.
//
//   study_bench [benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/counting_new.h"
#include "bench/drained_output.h"
#include "bench/drill_session.h"
#include "bench/sync_switch.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/frame.h"
#include "index/record.h"
#include "study/drill.h"
#include "study/picker.h"
#include "study/session.h"

namespace {

constexpr std::int16_t kCutoff = 5;
constexpr std::size_t kLongTextBytes = 32767;
constexpr int kScreenCols = 80;

struct Inputs {
    LargestPool pool;             // 32767 records of a generated pool
    std::string long_pool_path;   // one question of 32767 bytes
    IndexRecord long_record;
    std::size_t long_show_bytes;  // what one show of it writes to standard output
};
Inputs inputs;
const FixedClock bench_clock(0);

// Reports the operator new calls made between its making and report().
class AllocationCount {
public:
    AllocationCount() : start_(allocations_so_far()) {}
    void report(benchmark::State& state) const {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations_so_far() - start_),
                                                      benchmark::Counter::kAvgIterations);
    }

private:
    long long start_;
};

// A question text of exactly `bytes` bytes: lines of words of up to 70 bytes, some of
// the words UTF-8 (units and symbols a licence pool uses), each line ending in a line
// feed; the last line is filled up with x.
std::string long_text(std::size_t bytes) {
    static const char* const kWords[] = {
        "the", "current", "through", "a", "47", "k\u03A9", "resistor", "is", "measured", "at",
        "20", "\u00B0C", "which", "capacitor", "of", "100", "\u00B5F", "gives", "a", "\u03C9L",
        "battery", "for", "the", "fuse", "r\u00E9sonance", "power", "\u2248", "\u00BD", "watt",
    };
    constexpr std::size_t kWordCount = sizeof kWords / sizeof kWords[0];
    std::string text, line;
    std::size_t word = 0;
    for (;;) {
        const std::string next = kWords[word++ % kWordCount];
        if (line.size() + 1 + next.size() > 70) {
            if (text.size() + line.size() + 1 > bytes) break;
            text += line + "\n";
            line.clear();
        }
        line += line.empty() ? next : " " + next;
    }
    return text + std::string(bytes - text.size() - 1, 'x') + "\n";
}

bool write_text_file(const std::string& path, const std::string& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

// The drill on the one 32767-byte question, its time `bench_clock`'s.
bool open_long_session(Session& session, std::string* err) {
    session.clock = &bench_clock;
    session.pool_name = inputs.long_pool_path;
    session.pool_stream.reset(std::fopen(session.pool_name.c_str(), "rb"));
    if (!session.pool_stream || !session.records.assign(std::span<const IndexRecord>(&inputs.long_record, 1))) {
        *err = session.pool_name + ": cannot be opened\n";
        return false;
    }
    session.record_count = 1;
    hash_texts_as_they_are(session);
    session.open_count = count_open(session);
    return true;
}

// The drill's question screen, shown by `console` and cleared again (lines of text, as
// standard output is no terminal here).
bool ask_and_clear(Console& console, Session& session, DrillTurn& turn) {
    const bool asked = ask_next_question(console, session, turn);
    console.clear();
    return asked;
}

// A generated pool of 32767 questions (the most an index may hold), indexed by
// indexer's own functions; and a pool of one 32767-byte question.
bool make_inputs(BenchDir& dir, std::string* err) {
    if (!make_largest_pool(dir, inputs.pool, err)) return false;

    const std::string header = "LONG1 A\n";
    inputs.long_pool_path = dir.file("long.txt");
    *err = inputs.long_pool_path + ": cannot be written\n";
    if (!write_text_file(inputs.long_pool_path, header + long_text(kLongTextBytes) + "\n\n")) return false;
    set_record_id(inputs.long_record, "LONG1");
    inputs.long_record.answer_letter = 'A';
    inputs.long_record.text_offset = static_cast<std::int32_t>(header.size());
    inputs.long_record.text_bytes = static_cast<std::int16_t>(kLongTextBytes);

    // One show into a file gives the byte count that every show must write.
    const std::string shown_path = dir.file("shown.txt");
    const int shown = open(shown_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Session session;
    if (shown < 0 || !open_long_session(session, err)) return false;
    bool asked;
    {
        OutputTo redirect(shown);
        Console console;
        console.set_size(Size{kScreenCols, 0});
        DrillTurn turn(session);
        asked = ask_and_clear(console, session, turn);
    }
    close(shown);
    const std::int64_t size = file_size(shown_path);
    *err = "the long question was not shown whole\n";
    if (!asked || size <= static_cast<std::int64_t>(kLongTextBytes)) return false;
    inputs.long_show_bytes = static_cast<std::size_t>(size);
    return true;
}

// A session as start-up leaves it on a learner's first drill: both files open, the
// records loaded with no progress and no answer log yet. With `open_questions` above 0
// only that many records stay open, spread evenly over the array, and every other one is
// closed. The counters are set here because earlier runs write their answers back.
bool open_session(benchmark::State& state, Session& session, int open_questions) {
    std::string err;
    if (!open_drill_session(session, inputs.pool.pool_path, inputs.pool.index_path, bench_clock, &err)) {
        state.SkipWithError(err.c_str());
        return false;
    }
    session.cutoff = kCutoff;
    std::remove(session.answer_log.log.name.c_str());
    const std::size_t spacing = open_questions > 0 ? session.records.size() / static_cast<std::size_t>(open_questions) : 1;
    for (std::size_t i = 0; i < session.records.size(); ++i)
        session.records[i].correct_in_row = i % spacing == spacing / 2 ? 0 : kCutoff;
    session.open_count = count_open(session);
    return true;
}

void start_up(benchmark::State& state) {
    std::int16_t open = 0;
    AllocationCount allocs;
    for (auto _ : state) {
        Session session;
        session.index_name = inputs.pool.index_path;
        session.cutoff = kCutoff;
        if (!load_index(session, nullptr)) {
            state.SkipWithError("the index cannot be loaded");
            return;
        }
        open = count_open(session);
        benchmark::DoNotOptimize(open);
    }
    allocs.report(state);
    if (open != kMaxRecords) state.SkipWithError("a fresh index should have every question open");
}

void pick(benchmark::State& state, int open_questions) {
    Session session;
    if (!open_session(state, session, open_questions)) return;
    DrillRandom random(1);
    std::size_t previous = session.records.size();
    AllocationCount allocs;
    for (auto _ : state) {
        previous = pick_question(random, session.open_count, session.cutoff, session.records, previous);
        benchmark::DoNotOptimize(previous);
    }
    allocs.report(state);
    state.counters["open"] = session.open_count;
}

void show_long_text(benchmark::State& state, int output, DrainedPipe* pipe) {
    Session session;
    std::string err;
    if (!open_long_session(session, &err) || output < 0) {
        state.SkipWithError("cannot open the files");
        return;
    }
    AllocationCount allocs;
    {
        OutputTo redirect(output);
        Console console;
        console.set_size(Size{kScreenCols, 0});
        DrillTurn turn(session);
        for (auto _ : state) {
            if (!ask_and_clear(console, session, turn)) {
                state.SkipWithError("the question was not shown");
                break;
            }
        }
    }
    allocs.report(state);
    if (pipe != nullptr && pipe->finish() != static_cast<long long>(state.iterations() * inputs.long_show_bytes))
        state.SkipWithError("the pipe did not get every byte");
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(kLongTextBytes));
}

void show_into_pipe(benchmark::State& state) {
    DrainedPipe pipe;
    show_long_text(state, pipe.write_end(), &pipe);
}

void show_into_null(benchmark::State& state) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    show_long_text(state, null, nullptr);
    close(null);
}

// The rows of the whole text at 80 columns, as the question screen lays them out.
void lay_out_rows(benchmark::State& state) {
    std::string text;
    {
        File long_pool(std::fopen(inputs.long_pool_path.c_str(), "rb"));
        text.resize(kLongTextBytes);
        if (!long_pool || std::fseek(long_pool.get(), inputs.long_record.text_offset, SEEK_SET) != 0 ||
            std::fread(text.data(), 1, text.size(), long_pool.get()) != text.size()) {
            state.SkipWithError("cannot read the text");
            return;
        }
    }
    Frame frame;
    AllocationCount allocs;
    for (auto _ : state) {
        frame.clear();
        FrameWriter out(frame, kScreenCols, Charset::utf8);
        out.pool_text(text);
        benchmark::DoNotOptimize(frame.size());
    }
    allocs.report(state);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(kLongTextBytes));
}

// What the drill does to keep a graded answer: the record written back, the answer's
// line appended to the log, each synced (or, with `sync` false, not).
void save(benchmark::State& state, bool sync) {
    Session session;
    if (!open_session(state, session, 0)) return;
    skip_fdatasync(!sync);
    std::size_t current = 0;
    AllocationCount allocs;
    for (auto _ : state) {
        session.answer_key = session.records[current].answer_letter;
        session.answer_right = true;
        if (!write_back_record(session, current)) {
            state.SkipWithError("the record was not written");
            break;
        }
        if (!session.answer_log.failure.empty()) {
            state.SkipWithError("the answer was not logged");
            break;
        }
        current = (current + 4099) % session.records.size();
    }
    allocs.report(state);
    skip_fdatasync(false);
}

// A turn without the learner: the right answer taken (graded, its feedback drawn, saved),
// then the next question picked and shown, into /dev/null. The texts are the generated
// pool's, a few hundred bytes each.
void turn(benchmark::State& state, bool sync) {
    Session session;
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    if (!open_session(state, session, 0)) {
        close(null);
        return;
    }
    skip_fdatasync(!sync);
    AllocationCount allocs;
    {
        OutputTo redirect(null);
        Console console;
        console.set_size(Size{kScreenCols, 0});
        DrillTurn drill_turn(session);
        bool asked = ask_next_question(console, session, drill_turn);
        for (auto _ : state) {
            if (!asked) break;
            take_answer(console, session, drill_turn, right_key(session.records[drill_turn.current]));
            asked = ask_next_question(console, session, drill_turn);
        }
        console.clear();
        if (!asked) state.SkipWithError("the drill ended");
    }
    allocs.report(state);
    if (!session.answer_log.failure.empty()) state.SkipWithError("the answers were not logged");
    skip_fdatasync(false);
    close(null);
}

// The console report, then one line per operation with the medians of its runs.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            const auto allocs = run.counters.find("allocs");
            const auto rate = run.counters.find("bytes_per_second");
            char line[160];
            std::snprintf(line, sizeof line, "%-40s %10.1f %10.1f %7.1f %10s", run.run_name.function_name.c_str(),
                          run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                          allocs != run.counters.end() ? allocs->second.value : 0.0,
                          rate != run.counters.end() ? std::to_string(std::lround(rate->second.value / 1e6)).c_str() : "");
            lines_.push_back(line);
        }
    }

    void print_summary() const {
        std::printf("\nmedians of 5 runs\n%-40s %10s %10s %7s %10s\n", "operation", "real us", "CPU us", "allocs",
                    "MB/s");
        for (const auto& line : lines_) std::printf("%s\n", line.c_str());
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    BenchDir dir;
    std::string err = "cannot make a temporary folder\n";
    if (!dir.make("study-bench-") || !make_inputs(dir, &err)) {
        std::fprintf(stderr, "study_bench inputs: %s", err.c_str());
        return 1;
    }
    std::printf("index: %ld records of %s; long text: %zu bytes, %zu bytes on the screen\n", kMaxRecords,
                inputs.pool.pool_path.c_str(), kLongTextBytes, inputs.long_show_bytes);
    std::fflush(stdout);

    // The median of five runs of each, since the machine may be busy with something else
    // for one of them. Time is CPU time, but wall time where another thread (the pipe's
    // reader) or the disk does part of the work.
    const auto add = [](const char* name, auto function, auto... arguments) {
        return benchmark::RegisterBenchmark(name, function, arguments...)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    add("start_up/load_index+count_open", start_up);
    add("pick_question/10_open", pick, 10);
    add("pick_question/all_open", pick, 0);
    add("ask_next_question/32767_bytes/pipe", show_into_pipe)->UseRealTime();
    add("ask_next_question/32767_bytes/dev_null", show_into_null);
    add("rows/32767_bytes/80_columns", lay_out_rows);
    add("write_back_record/record+log_line/no_sync", save, false);
    add("write_back_record/record+log_line/fdatasync", save, true)->UseRealTime();
    add("take_answer+ask_next_question/no_sync", turn, false);
    add("take_answer+ask_next_question/fdatasync", turn, true)->UseRealTime();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.print_summary();
    return 0;
}
