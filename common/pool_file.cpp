#include "common/pool_file.h"

#include <cerrno>

#include "common/index_check.h"
#include "common/open_file.h"

std::FILE* open_pool_file(const std::string& name, int& error) { return open_positionable_file(name, false, error); }

int open_pool_and_index(const std::string& pool_name, const std::string& index_name, File& pool_stream,
                        File& index_stream, IndexRecords& records, std::string* err) {
    int error = 0;
    pool_stream.reset(open_pool_file(pool_name, error));
    if (!pool_stream) {
        *err = file_error_message(pool_name, error);
        return kPoolUnusable;
    }
    PoolState state;  // as it was opened; a pool that is no regular file is never settled
    read_pool_state(fileno(pool_stream.get()), state);
    if (const int status = load_index(index_name, IndexAccess::update, index_stream, records, err); status != 0)
        return status;
    if (!index_belongs_to_pool(pool_stream.get(), state, index_name, records)) {
        *err = index_mismatch_message(index_name, pool_name);
        return kIndexUnusable;
    }
    return 0;
}
