#include "pool/open_with_index.h"

#include <cerrno>

#include "pool/check.h"
#include "files/open_file.h"

std::FILE* open_pool_file(const std::string& name, int& error) { return open_positionable_file(name, false, error); }

int open_pool_and_load_index(const std::string& pool_name, const std::string& index_name, File& pool_stream,
                             File& index_stream, IndexRecords& records, std::string* err) {
    int error = 0;
    pool_stream.reset(open_pool_file(pool_name, error));
    if (!pool_stream) {
        *err = file_error_message(pool_name, error);
        return kPoolUnusable;
    }
    return load_index(index_name, IndexAccess::update, index_stream, records, err);
}

int check_loaded_index(std::FILE* pool_stream, const std::string& pool_name, const std::string& index_name,
                       const IndexRecords& records, std::string* err) {
    if (!index_matches_pool(pool_stream, records)) {
        *err = index_mismatch_message(index_name, pool_name);
        return kIndexUnusable;
    }
    return 0;
}

int open_pool_and_index(const std::string& pool_name, const std::string& index_name, File& pool_stream,
                        File& index_stream, IndexRecords& records, std::string* err) {
    if (const int status = open_pool_and_load_index(pool_name, index_name, pool_stream, index_stream, records, err);
        status != 0)
        return status;
    return check_loaded_index(pool_stream.get(), pool_name, index_name, records, err);
}
