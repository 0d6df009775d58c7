// Files the benchmarks make for themselves: a temporary folder, and indexes built by
// indexer's own scan.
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

// What indexer does between opening and closing its files. Returns its exit status,
// or -1 when a file cannot be opened.
int index_pool(const std::string& pool_path, const std::string& index_path);

// The plain limit of indexer's reading, for read_limit and indexer_bench alike: the pool
// read in blocks of this size into a block that starts at a page boundary, as
// indexer's does, and its line feeds counted with memchr.
inline constexpr std::size_t kLimitBlockBytes = 128 * 1024;

// The line feeds of `in`, read to its end through `block` (kLimitBlockBytes bytes).
long long count_line_feeds(std::FILE* in, char* block);
