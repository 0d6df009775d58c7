#include "files/open_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* open_positionable_file(const std::string& name, bool update, int& error) {
    const int fd = open(name.c_str(), (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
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
    } else if (std::FILE* file = fdopen(fd, update ? "r+b" : "rb")) {
        return file;
    } else {
        error = errno;
    }
    close(fd);
    return nullptr;
}
