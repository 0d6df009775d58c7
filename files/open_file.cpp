#include "files/open_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_error.h"

namespace {

// The stream of an open descriptor that can be positioned; null with errno set.
std::FILE* positionable_stream(int fd, bool update) {
    struct stat st;
    if (fstat(fd, &st) != 0) return nullptr;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return nullptr;
    }
    if (lseek(fd, 0, SEEK_SET) < 0) return nullptr;
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) return nullptr;
    return fdopen(fd, update ? "r+b" : "rb");
}

}  // namespace

bool open_positionable_file(const std::string& name, bool update, File& file, std::string* err) {
    file.reset();
    const int fd = open(name.c_str(), (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        file.reset(positionable_stream(fd, update));
        if (file) return true;
        const int error = errno;
        close(fd);
        errno = error;
    }
    if (err != nullptr) *err = file_error_message(name, errno);
    return false;
}
