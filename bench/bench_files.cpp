#include "bench/bench_files.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pool/line_reader.h"
#include "pool/scan.h"
#include "cli/exit_status.h"
#include "index/writer.h"
#include "indexer/index_sink.h"
#include "indexer/scan_status.h"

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

int index_pool(const std::string& pool_path, const std::string& index_path) {
    std::FILE* pool_stream = std::fopen(pool_path.c_str(), "rb");
    std::FILE* index_stream = std::fopen(index_path.c_str(), "wb");
    if (pool_stream == nullptr || index_stream == nullptr) {
        if (pool_stream != nullptr) std::fclose(pool_stream);
        if (index_stream != nullptr) std::fclose(index_stream);
        return -1;
    }
    LineReader reader(pool_stream);
    IndexSink sink(index_stream);
    std::string err;
    const ScanEnd end = scan_pool(reader, sink, &err);
    std::fclose(pool_stream);
    int status = indexer_status(end);
    if (end == ScanEnd::done) {
        if (!finish_new_index(index_stream, sink.writer, &err)) status = indexer_exit::kWriteFailed;
    } else {
        std::fclose(index_stream);
    }
    std::fputs(err.c_str(), stderr);
    return status;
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
