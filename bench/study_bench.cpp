// study's own work, apart from the terminal: start-up on an index of 32767 records,
// pick_question, the question screen of a 32767-byte text into a pipe and into /dev/null,
// write_back_record with its sync and without, and a whole turn without the one-second
// wait. The inputs are generated in a temporary folder. The keyboard code is never
// run: the terminal of whoever runs the benchmark stays as it was.
//
//   study_bench [benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_files.h"
#include "bench/pool_generator.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/frame.h"
#include "index/record.h"
#include "screens/question.h"
#include "study/display.h"
#include "study/drill.h"
#include "study/picker.h"
#include "study/session.h"

// Every allocation through operator new is counted, so that each benchmark can show
// how many its operation makes (the drill's turn is to make none).
std::atomic<long long> allocations{0};

void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size != 0 ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

// write_back_record ends with fdatasync. This stands in for it, so that the program's
// own work can be timed with the disk's sync and without it.
bool skip_sync = false;
extern "C" int fdatasync(int fd) { return skip_sync ? 0 : static_cast<int>(syscall(SYS_fdatasync, fd)); }

namespace {

constexpr std::int16_t kCutoff = 5;
constexpr std::size_t kLongTextBytes = 32767;
constexpr int kScreenCols = 80;

struct Inputs {
    std::string index_path;       // 32767 records of a generated pool
    std::string pool_path;        // that pool
    std::string long_pool_path;   // one question of 32767 bytes
    IndexRecord long_record;
    std::size_t long_show_bytes;  // what one show of it writes to standard output
};
Inputs inputs;
const FixedClock bench_clock(0);

// The drill's question screen of `record`, shown by `console` (lines of text, as
// standard output is no terminal here).
void show_question(Console& console, QuestionModel& question, std::string& text, std::int16_t open_count,
                   const IndexRecord& record, std::FILE* pool) {
    const ScreenOf<QuestionModel> screen(question, draw_question);
    std::uint64_t checked = 0;  // not held to: a mismatch shows the same screen
    prepare_question(question, open_count, record, checked, pool, text, bench_clock);
    question.below.print("Answer? (X to exit): ");
    console.show(screen);
    console.leave();
}

// Reports the operator new calls made between its making and report().
class AllocationCount {
public:
    AllocationCount() : start_(allocations) {}
    void report(benchmark::State& state) const {
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(allocations - start_), benchmark::Counter::kAvgIterations);
    }

private:
    long long start_;
};

// Standard output goes to `fd` while this lives; the benchmark's report goes to the
// real one.
class StdoutTo {
public:
    explicit StdoutTo(int fd) : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        dup2(fd, STDOUT_FILENO);
    }
    ~StdoutTo() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

// A pipe whose reading end a thread drains, as a terminal would, counting the bytes.
class DrainedPipe {
public:
    DrainedPipe() {
        if (pipe2(fds_, O_CLOEXEC) != 0) return;
        reader_ = std::thread([this] {
            char block[1 << 16];
            ssize_t got;
            while ((got = read(fds_[0], block, sizeof block)) > 0) bytes_ += got;
        });
    }
    ~DrainedPipe() { finish(); }
    int write_end() const { return fds_[1]; }
    // Closes the pipe and returns every byte that came through.
    long long finish() {
        if (fds_[1] >= 0) close(fds_[1]);
        if (reader_.joinable()) reader_.join();
        if (fds_[0] >= 0) close(fds_[0]);
        fds_[0] = fds_[1] = -1;
        return bytes_;
    }

private:
    int fds_[2] = {-1, -1};
    std::thread reader_;
    long long bytes_ = 0;
};

// A question text of exactly `bytes` bytes: lines of words of up to 70 bytes, some of
// the words UTF-8 (units and symbols a licence pool uses), each line ending in a line
// feed; the last line is filled up with x.
std::string long_text(std::size_t bytes) {
    static const char* const kWords[] = {
        "the", "current", "through", "a", "47", "k\u03A9", "resistor", "is", "measured", "at",
        "20", "\u00B0C", "which", "capacitor", "of", "100", "\u00B5F", "gives", "a", "\u03BB/4",
        "antenna", "for", "the", "band", "r\u00E9sonance", "power", "\u2248", "\u00BD", "watt",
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

// A generated pool of 32767 questions (the most an index may hold), indexed by
// indexer's own scan; and a pool of one 32767-byte question.
bool make_inputs(BenchDir& dir) {
    inputs.pool_path = dir.file("pool.txt");
    inputs.index_path = dir.file("pool.idx");
    std::FILE* out = std::fopen(inputs.pool_path.c_str(), "wb");
    if (out == nullptr) return false;
    const GeneratedPool pool = write_pool(out, INT64_MAX, "\n", kLongQuestions, kMaxRecords);
    if (std::fclose(out) != 0 || !pool.written || pool.questions != kMaxRecords) return false;
    if (index_pool(inputs.pool_path, inputs.index_path) != 0) return false;

    const std::string header = "LONG1 A\n";
    inputs.long_pool_path = dir.file("long.txt");
    if (!write_text_file(inputs.long_pool_path, header + long_text(kLongTextBytes) + "\n\n")) return false;
    set_record_id(inputs.long_record, "LONG1");
    inputs.long_record.answer_letter = 'A';
    inputs.long_record.text_offset = static_cast<std::int32_t>(header.size());
    inputs.long_record.text_bytes = static_cast<std::int16_t>(kLongTextBytes);

    // One show into a file gives the byte count that every show must write.
    const std::string shown_path = dir.file("shown.txt");
    const int shown = open(shown_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::FILE* long_pool = std::fopen(inputs.long_pool_path.c_str(), "rb");
    if (shown < 0 || long_pool == nullptr) return false;
    {
        StdoutTo redirect(shown);
        Console console;
        console.set_size(Size{kScreenCols, 0});
        QuestionModel question;
        std::string text;
        show_question(console, question, text, 1, inputs.long_record, long_pool);
        console.clear();
    }
    close(shown);
    std::fclose(long_pool);
    const std::int64_t size = file_size(shown_path);
    if (size <= static_cast<std::int64_t>(kLongTextBytes)) return false;
    inputs.long_show_bytes = static_cast<std::size_t>(size);
    return true;
}

// A session as start-up leaves it: both files open, the records loaded. With
// `open_questions` above 0 only that many records stay open, spread evenly over the
// array, and every other one is closed.
bool open_session(Session& session, int open_questions) {
    session.index_name = inputs.index_path;
    session.pool_name = inputs.pool_path;
    session.cutoff = kCutoff;
    session.pool_stream.reset(std::fopen(session.pool_name.c_str(), "rb"));
    if (!session.pool_stream || !load_index(session, nullptr)) return false;
    if (open_questions > 0) {
        const std::size_t spacing = session.records.size() / static_cast<std::size_t>(open_questions);
        for (std::size_t i = 0; i < session.records.size(); ++i)
            session.records[i].correct_in_row = i % spacing == spacing / 2 ? 0 : kCutoff;
    }
    session.open_count = count_open(session);
    return true;
}

void start_up(benchmark::State& state) {
    std::int16_t open = 0;
    AllocationCount allocs;
    for (auto _ : state) {
        Session session;
        session.index_name = inputs.index_path;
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
    if (!open_session(session, open_questions)) {
        state.SkipWithError("no session");
        return;
    }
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
    File long_pool(std::fopen(inputs.long_pool_path.c_str(), "rb"));
    if (!long_pool || output < 0) {
        state.SkipWithError("cannot open the files");
        return;
    }
    AllocationCount allocs;
    {
        StdoutTo redirect(output);
        Console console;
        console.set_size(Size{kScreenCols, 0});
        QuestionModel question;
        std::string text;
        for (auto _ : state) {
            show_question(console, question, text, 1, inputs.long_record, long_pool.get());
            console.clear();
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

void write_back(benchmark::State& state, bool sync) {
    Session session;
    if (!open_session(session, 0)) {
        state.SkipWithError("no session");
        return;
    }
    skip_sync = !sync;
    std::size_t current = 0;
    AllocationCount allocs;
    for (auto _ : state) {
        if (!write_back_record(session, current)) {
            state.SkipWithError("the record was not written");
            break;
        }
        current = (current + 4099) % session.records.size();
    }
    allocs.report(state);
    skip_sync = false;
}

// A turn without the learner: pick, show into /dev/null, write back. The texts are
// the generated pool's, a few hundred bytes each.
void turn(benchmark::State& state, bool sync) {
    Session session;
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0 || !open_session(session, 0)) {
        state.SkipWithError("no session");
        return;
    }
    DrillRandom random(1);
    skip_sync = !sync;
    std::size_t previous = session.records.size();
    AllocationCount allocs;
    {
        StdoutTo redirect(null);
        Console console;
        console.set_size(Size{kScreenCols, 0});
        for (auto _ : state) {
            const std::size_t current =
                pick_question(random, session.open_count, session.cutoff, session.records, previous);
            previous = current;
            show_question(console, session.question, session.question_text, session.open_count,
                          session.records[current], session.pool_stream.get());
            if (!write_back_record(session, current)) {
                state.SkipWithError("the record was not written");
                break;
            }
        }
    }
    allocs.report(state);
    skip_sync = false;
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
            std::snprintf(line, sizeof line, "%-38s %10.1f %10.1f %7.1f %10s", run.run_name.function_name.c_str(),
                          run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                          allocs != run.counters.end() ? allocs->second.value : 0.0,
                          rate != run.counters.end() ? std::to_string(std::lround(rate->second.value / 1e6)).c_str() : "");
            lines_.push_back(line);
        }
    }

    void print_summary() const {
        std::printf("\nmedians of 5 runs\n%-38s %10s %10s %7s %10s\n", "operation", "real us", "CPU us", "allocs",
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
    if (!dir.make("study-bench-") || !make_inputs(dir)) {
        std::perror("study_bench inputs");
        return 1;
    }
    std::printf("index: %ld records of %s; long text: %zu bytes, %zu bytes on the screen\n", kMaxRecords,
                inputs.pool_path.c_str(), kLongTextBytes, inputs.long_show_bytes);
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
    add("show_question/32767_bytes/pipe", show_into_pipe)->UseRealTime();
    add("show_question/32767_bytes/dev_null", show_into_null);
    add("rows/32767_bytes/80_columns", lay_out_rows);
    add("write_back_record/no_sync", write_back, false);
    add("write_back_record/fdatasync", write_back, true)->UseRealTime();
    add("turn/no_sync", turn, false);
    add("turn/fdatasync", turn, true)->UseRealTime();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.print_summary();
    return 0;
}
