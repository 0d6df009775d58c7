/*
 * The sync runs only after the whole write has succeeded, so true means that both steps did.
 */
#include "history/append_line.h"

#include <cerrno>
#include <unistd.h>

#include "files/file_error.h"
#include "files/write_all.h"

bool append_line_synced(int fd, std::string_view line, const std::string& name, std::string* err) {
    if (!write_all(fd, line, name, err)) return false;
    return fdatasync(fd) == 0 || file_failure(name, errno, err);
}
