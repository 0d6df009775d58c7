#include "files/write_all.h"

#include <cerrno>
#include <unistd.h>

#include "files/file_error.h"

bool write_all(int fd, std::string_view bytes, const std::string& name, std::string* err) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return file_failure(name, written < 0 ? errno : ENOSPC, err);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
