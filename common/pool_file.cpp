#include "common/pool_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/index_check.h"

std::FILE* open_pool_file(const std::string& name, int& error) {
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
    } else if (lseek(fd, 0, SEEK_SET) < 0) {
        error = errno;
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error = errno;
    } else if (std::FILE* file = fdopen(fd, "rb")) {
        return file;
    } else {
        error = errno;
    }
    close(fd);
    return nullptr;
}

int open_pool_and_index(const std::string& pool_name, const std::string& index_name, File& pool_stream,
                        File& index_stream, IndexRecords& records, std::string* err) {
    int error = 0;
    pool_stream.reset(open_pool_file(pool_name, error));
    if (!pool_stream) {
        *err = file_error_message(pool_name, error);
        return kPoolUnusable;
    }
    if (const int status = load_index(index_name, IndexAccess::update, index_stream, records, err); status != 0)
        return status;
    if (!index_matches_pool(pool_stream.get(), records)) {
        *err = index_mismatch_message(index_name, pool_name);
        return kIndexUnusable;
    }
    return 0;
}
