#include "tests/fuzz/indexed_records.h"

#include <cstdio>
#include <cstdlib>

#include "index/record.h"
#include "pool/line_reader.h"
#include "pool/scan.h"
#include "indexer/exit_status.h"
#include "indexer/index_writer.h"
#include "tests/fuzz/fuzz_check.h"

long indexed_records(std::string pool) {
    std::FILE* input = fmemopen(pool.data(), pool.size(), "rb");
    char* index_bytes = nullptr;
    std::size_t index_size = 0;
    std::FILE* index = open_memstream(&index_bytes, &index_size);
    std::FILE* errors = std::fopen("/dev/null", "w");
    FUZZ_CHECK(input != nullptr && index != nullptr && errors != nullptr);
    LineReader reader(input);
    IndexWriter writer(index, errors);
    std::string err;
    const int status = scan_pool(reader, writer, &err);
    std::fclose(input);
    std::fclose(index);
    std::fclose(errors);
    std::free(index_bytes);
    return status == kStatusDone ? static_cast<long>(index_size / kRecordBytes) : -1;
}
