#include "tests/fuzz/indexed_records.h"

#include <cstdio>
#include <cstdlib>

#include "index/record.h"
#include "index/writer.h"
#include "indexer/index_sink.h"
#include "pool/line_reader.h"
#include "pool/scan.h"
#include "tests/fuzz/fuzz_check.h"

std::optional<long> indexed_records(std::string pool) {
    std::FILE* input = fmemopen(pool.data(), pool.size(), "rb");
    char* index_bytes = nullptr;
    std::size_t index_size = 0;
    std::FILE* index = open_memstream(&index_bytes, &index_size);
    FUZZ_CHECK(input != nullptr && index != nullptr);
    LineReader reader(input);
    IndexSink sink(index);
    std::string err;
    const ScanEnd end = scan_pool(reader, sink, &err);
    std::fclose(input);
    std::fclose(index);
    std::free(index_bytes);
    if (end != ScanEnd::done) return std::nullopt;
    return static_cast<long>(index_size / kRecordBytes);
}
