// startup_check: the file work of study's start-up as a process of its own, for the
// whole-process benchmarks: the pool opened, the index loaded for update under its lock,
// and the check that the index is the one indexer writes for the pool today, in the two
// steps of open_pool_and_index. It prints two figures in microseconds, measured inside
// the process (its own start and end aside): the whole of that work, and the check
// alone. It ends with status 0 when the index matches, else with the start-up's status
// and message.
//
//   startup_check NAME
#include <chrono>
#include <cstdio>
#include <string>

#include "index/file_names.h"
#include "pool/open_with_index.h"

namespace {

using Clock = std::chrono::steady_clock;

long long micros(Clock::duration d) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage:\n\t%s NAME\n", argc > 0 ? argv[0] : "startup_check");
        return 1;
    }
    std::string index_name, pool_name;
    make_file_names(argv[1], index_name, pool_name);
    File pool, index;
    IndexRecords records;
    Failure failure;
    const Clock::time_point start = Clock::now();
    bool opened = open_pool_and_load_index(pool_name, index_name, pool, index, records, &failure);
    const Clock::time_point loaded = Clock::now();
    TextHashes hashes;  // kept, as study keeps them
    if (opened) opened = check_loaded_index(pool.get(), pool_name, index_name, records, &failure, &hashes);
    const Clock::time_point checked = Clock::now();
    if (!opened) return print_failure(failure);
    std::printf("%lld %lld\n", micros(checked - start), micros(checked - loaded));
    return 0;
}
