// Files the benchmarks make for themselves: a temporary folder, pools, and indexes
// built by indexer's own functions.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A temporary folder for one benchmark program's inputs; it and the files named
// through file() are removed at the end.
struct BenchDir {
    std::string path;
    std::vector<std::string> files;
    // Makes $TMPDIR/`prefix`XXXXXX (/tmp when TMPDIR is unset); false when it cannot.
    bool make(const char* prefix);
    std::string file(const char* name);
    ~BenchDir();
};

// The size of a file in bytes; -1 when it cannot be had.
std::int64_t file_size(const std::string& path);

// The index of the pool, as indexer writes it (its open_pool and write_index), into
// index_path opened anew (which may be /dev/null). False with the message in `*err`.
bool index_pool(const std::string& pool_path, const std::string& index_path, std::string* err);

// The largest pool an index may hold, for the drill's benchmarks: 32767 generated
// questions of a few hundred bytes each (kLongQuestions), in `dir`, and its index; the
// answer log a drill keeps beside that index is removed with the folder.
struct LargestPool {
    std::string pool_path;
    std::string index_path;
};
bool make_largest_pool(BenchDir& dir, LargestPool& pool, std::string* err);

// The plain limit of indexer's reading, for read_limit and indexer_bench alike: the pool
// read in blocks of this size into a block that starts at a page boundary, as
// indexer's does, and its line feeds counted with memchr.
inline constexpr std::size_t kLimitBlockBytes = 128 * 1024;

// The line feeds of `in`, read to its end through `block` (kLimitBlockBytes bytes).
long long count_line_feeds(std::FILE* in, char* block);
