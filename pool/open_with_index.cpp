#include "pool/open_with_index.h"

#include <utility>

#include "cli/exit_status.h"
#include "files/open_file.h"
#include "pool/check.h"

bool open_pool_and_load_index(const std::string& pool_name, const std::string& index_name, File& pool_stream,
                              File& index_stream, IndexRecords& records, Failure* failure) {
    std::string err;
    if (!open_positionable_file(pool_name, false, pool_stream, &err))
        return fail(failure, study_exit::kPoolUnusable, err);
    const IndexLoad load = load_index_file(index_name, IndexAccess::update, index_stream, records, &err);
    return index_loaded(load, std::move(err), study_exit::kIndexUnusable, study_exit::kNoMemory, failure);
}

bool check_loaded_index(std::FILE* pool_stream, const std::string& pool_name, const std::string& index_name,
                        const IndexRecords& records, Failure* failure, TextHashes* text_hashes) {
    if (index_matches_pool(pool_stream, records, text_hashes)) return true;
    return fail(failure, study_exit::kIndexUnusable, index_mismatch_message(index_name, pool_name));
}

bool open_pool_and_index(const std::string& pool_name, const std::string& index_name, File& pool_stream,
                         File& index_stream, IndexRecords& records, Failure* failure, TextHashes* text_hashes) {
    return open_pool_and_load_index(pool_name, index_name, pool_stream, index_stream, records, failure) &&
           check_loaded_index(pool_stream.get(), pool_name, index_name, records, failure, text_hashes);
}
