// startup_check: the file work of study's start-up as a process of its own, for the
// whole-process benchmarks: the pool opened, the index loaded for update under its lock,
// and the check that the index is the one indexer writes for the pool today, in the
// steps of open_pool_and_index. It prints two figures in microseconds, measured inside
// the process (its own start and end aside): the whole of that work, and the check
// alone. It ends with status 0 when the index matches, else with the start-up's status
// and message.
//
//   startup_check NAME
#include <chrono>
#include <cstdio>
#include <string>

#include "common/check_stamp.h"
#include "common/file_names.h"
#include "common/index_check.h"
#include "common/pool_file.h"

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
    File index;
    IndexRecords records;
    std::string err;
    const Clock::time_point start = Clock::now();
    int error = 0;
    File pool(open_pool_file(pool_name, error));
    if (!pool) {
        std::fputs(file_error_message(pool_name, error).c_str(), stderr);
        return kPoolUnusable;
    }
    PoolState state;
    read_pool_state(fileno(pool.get()), state);
    if (const int status = load_index(index_name, IndexAccess::update, index, records, &err); status != 0) {
        std::fputs(err.c_str(), stderr);
        return status;
    }
    const Clock::time_point loaded = Clock::now();
    const bool matches = index_belongs_to_pool(pool.get(), state, index_name, records);
    const Clock::time_point checked = Clock::now();
    if (!matches) {
        std::fputs(index_mismatch_message(index_name, pool_name).c_str(), stderr);
        return kIndexUnusable;
    }
    std::printf("%lld %lld\n", micros(checked - start), micros(checked - loaded));
    return 0;
}
