// Throughput of indexer's scan over a generated pool of about 200 MB (30,000 questions
// of 6.5 KB, the pools of process_bench.sh), next to the limit set by the reads
// themselves: counting the line feeds of the same file with memchr over the same block
// reads. Both run on a hot page cache.
//
//   indexer_bench [--pool_mb=N] [benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "bench/pool_generator.h"
#include "index/record.h"
#include "pool/line_reader.h"

namespace {

struct PoolFile {
    const char* name;       // LF or CRLF
    const char* line_end;
    std::string path;
    GeneratedPool shape;
};

bool generate(PoolFile& pool, std::int64_t bytes) {
    std::FILE* out = std::fopen(pool.path.c_str(), "wb");
    if (out == nullptr) return false;
    pool.shape = write_pool(out, bytes, pool.line_end, kPageQuestions);
    return std::fclose(out) == 0 && pool.shape.written;
}

// One full read, so that every timed run finds the file in the page cache.
bool warm_cache(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    PageAlignedBytes block(kLimitBlockBytes);
    while (std::fread(block.data(), 1, kLimitBlockBytes, in) == kLimitBlockBytes) {}
    std::fclose(in);
    return true;
}

// The index goes to /dev/null while timed, so that the file system's own work on a
// truncated and rewritten file does not blur the figures; one run beforehand writes a
// real index and checks that it holds a record for every question.
void scan(benchmark::State& state, const PoolFile* pool, std::string index_path) {
    std::string err;
    if (!index_pool(pool->path, index_path, &err) ||
        file_size(index_path) != pool->shape.questions * static_cast<std::int64_t>(kRecordBytes)) {
        state.SkipWithError(err.empty() ? "the index does not hold one record per question" : err.c_str());
        return;
    }
    for (auto _ : state) {
        if (!index_pool(pool->path, "/dev/null", &err)) {
            state.SkipWithError(err.c_str());
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * pool->shape.bytes);
}

void line_feed_limit(benchmark::State& state, const PoolFile* pool) {
    PageAlignedBytes block(kLimitBlockBytes);
    for (auto _ : state) {
        std::FILE* in = std::fopen(pool->path.c_str(), "rb");
        if (in == nullptr) {
            state.SkipWithError("cannot open the pool");
            return;
        }
        const std::int64_t line_feeds = count_line_feeds(in, block.data());
        std::fclose(in);
        benchmark::DoNotOptimize(line_feeds);
        if (line_feeds != pool->shape.line_feeds) {
            state.SkipWithError("wrong line feed count");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * pool->shape.bytes);
}

// The console report, plus the rates it saw, for the summary at the end.
class RateReporter : public benchmark::ConsoleReporter {
public:
    RateReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    std::map<std::string, double> bytes_per_second;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end()) bytes_per_second[run.run_name.function_name] = rate->second.value;
        }
    }
};

void print_summary(const RateReporter& reporter, const std::vector<PoolFile>& pools) {
    std::printf("\n%-6s %12s %12s %12s\n", "pool", "scan MB/s", "limit MB/s", "scan/limit");
    for (const auto& pool : pools) {
        const auto scan_rate = reporter.bytes_per_second.find(std::string("scan/") + pool.name);
        const auto limit_rate = reporter.bytes_per_second.find(std::string("limit/") + pool.name);
        if (scan_rate == reporter.bytes_per_second.end() || limit_rate == reporter.bytes_per_second.end())
            continue;
        std::printf("%-6s %12.0f %12.0f %12.2f\n", pool.name, scan_rate->second / 1e6,
                    limit_rate->second / 1e6, scan_rate->second / limit_rate->second);
    }
}

// Takes --pool_mb=N out of the arguments; the rest are the library's.
long long take_pool_megabytes(int& argc, char** argv) {
    long long megabytes = 200;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pool_mb=", 10) == 0) megabytes = std::atoll(argv[i] + 10);
        else argv[kept++] = argv[i];
    }
    argc = kept;
    return megabytes;
}

}  // namespace

int main(int argc, char** argv) {
    const long long megabytes = take_pool_megabytes(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (megabytes <= 0) {
        std::fprintf(stderr, "--pool_mb wants a positive number of megabytes\n");
        return 1;
    }

    BenchDir dir;
    if (!dir.make("indexer-bench-")) {
        std::perror("temporary folder");
        return 1;
    }
    std::vector<PoolFile> pools = {{"LF", "\n", dir.file("pool-lf.txt"), {}},
                                   {"CRLF", "\r\n", dir.file("pool-crlf.txt"), {}}};
    const std::string index_path = dir.file("pool.idx");
    for (auto& pool : pools) {
        if (!generate(pool, megabytes * 1000000) || !warm_cache(pool.path)) {
            std::perror(pool.path.c_str());
            return 1;
        }
        std::printf("%s pool: %lld bytes, %lld questions, %lld lines\n", pool.name,
                    static_cast<long long>(pool.shape.bytes), static_cast<long long>(pool.shape.questions),
                    static_cast<long long>(pool.shape.line_feeds));
    }
    std::fflush(stdout);

    for (const auto& pool : pools) {
        // Wall time: the reads are part of the work. The median of five runs, since the
        // machine may be busy with something else for one of them.
        benchmark::RegisterBenchmark((std::string("scan/") + pool.name).c_str(), scan, &pool, index_path)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((std::string("limit/") + pool.name).c_str(), line_feed_limit, &pool)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
    }
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    print_summary(reporter, pools);
    return 0;
}
