#include "bench/bench_files.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/pool_generator.h"
#include "cli/failure.h"
#include "files/file.h"
#include "files/file_error.h"
#include "history/answer_log.h"
#include "index/record.h"
#include "indexer/indexing.h"

bool BenchDir::make(const char* prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return false;
    path = pattern;
    return true;
}

std::string BenchDir::file(const char* name) {
    files.push_back(path + "/" + name);
    return files.back();
}

BenchDir::~BenchDir() {
    for (const auto& file : files) std::remove(file.c_str());
    if (!path.empty()) std::remove(path.c_str());
}

std::int64_t file_size(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}

bool index_pool(const std::string& pool_path, const std::string& index_path, std::string* err) {
    Failure failure;
    File pool;
    if (!open_pool(pool_path, pool, &failure)) {
        *err = failure.message;
        return false;
    }
    File index(std::fopen(index_path.c_str(), "wb"));
    if (!index) {
        *err = file_error_message(index_path, errno);
        return false;
    }
    std::string warning;  // a generated pool gives none, and none would stop indexer
    if (write_index(pool, pool_path, index, &warning, &failure)) return true;
    *err = failure.message;
    return false;
}

bool make_largest_pool(BenchDir& dir, LargestPool& pool, std::string* err) {
    pool.pool_path = dir.file("pool.txt");
    pool.index_path = dir.file("pool.idx");
    File out(std::fopen(pool.pool_path.c_str(), "wb"));
    if (!out) {
        *err = file_error_message(pool.pool_path, errno);
        return false;
    }
    const GeneratedPool written = write_pool(out.get(), INT64_MAX, "\n", kLongQuestions, kMaxRecords);
    if (std::fclose(out.release()) != 0 || !written.written || written.questions != kMaxRecords) {
        *err = pool.pool_path + ": the pool could not be written whole\n";
        return false;
    }
    // The answer log that a drill on it keeps beside the index goes with the folder too.
    dir.files.push_back(answer_log_name(pool.index_path));
    return index_pool(pool.pool_path, pool.index_path, err);
}

long long count_line_feeds(std::FILE* in, char* block) {
    long long line_feeds = 0;
    std::size_t got;
    while ((got = std::fread(block, 1, kLimitBlockBytes, in)) > 0) {
        const char* at = block;
        const char* const end = at + got;
        while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
            ++line_feeds;
            ++at;
        }
    }
    return line_feeds;
}
