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

// Whether the open descriptor is a regular file, made to wait on reads and writes again
// as a regular file always does; false with errno set otherwise.
bool regular_and_blocking(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP;
        return false;
    }
    return fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
}

// The open that failed with `error`, the system's report for the name in `*err`.
Opened refused(const std::string& name, int error, std::string* err) {
    file_failure(name, error, err);
    return {error == ENOENT ? Opened::missing : Opened::refused, error};
}

const char* stream_mode(int flags) {
    const int access = flags & O_ACCMODE;
    if (access == O_RDONLY) return "rb";
    if ((flags & O_APPEND) != 0) return access == O_RDWR ? "a+b" : "ab";
    return access == O_RDWR ? "r+b" : "wb";
}

}  // namespace

Opened open_positionable_file(const std::string& name, bool update, File& file, std::string* err) {
    file.reset();
    const int fd = open(name.c_str(), (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refused(name, errno, err);
    file.reset(positionable_stream(fd, update));
    if (file) return {Opened::opened};
    const int error = errno;
    close(fd);
    return refused(name, error, err);
}

Opened open_regular_file(const std::string& name, int flags, Descriptor& file, std::string* err) {
    file.reset(open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!file) {
        // A FIFO without a reader and a socket refuse a write-only open as "No such device
        // or address"; they are refused here as every other file that is no regular one.
        const int error = errno;
        struct stat st;
        if (error == ENXIO && stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return refused(name, ENOTSUP, err);
        return refused(name, error, err);
    }
    if (regular_and_blocking(file.get())) return {Opened::opened};
    const int error = errno;
    file.reset();
    return refused(name, error, err);
}

Opened open_regular_stream(const std::string& name, int flags, File& file, std::string* err) {
    file.reset();
    Descriptor fd;
    if (const Opened opened = open_regular_file(name, flags, fd, err); !opened) return opened;
    file.reset(fdopen(fd.get(), stream_mode(flags)));
    if (!file) return refused(name, errno, err);
    fd.release();
    return {Opened::opened};
}
