// startup_check: the file work of study's start-up as a process of its own, for the
// whole-process benchmarks: the pool opened, the index loaded for update under its lock,
// and the check that the index is the one indexer writes for the pool today. It ends
// with status 0 when the index matches, else with the start-up's status and message.
//
//   startup_check NAME
#include <cstdio>
#include <string>

#include "common/file_names.h"
#include "common/pool_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage:\n\t%s NAME\n", argc > 0 ? argv[0] : "startup_check");
        return 1;
    }
    std::string index_name, pool_name;
    make_file_names(argv[1], index_name, pool_name);
    File pool, index;
    IndexRecords records;
    std::string err;
    const int status = open_pool_and_index(pool_name, index_name, pool, index, records, &err);
    std::fputs(err.c_str(), stderr);
    return status;
}
