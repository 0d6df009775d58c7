// Loaded into a program with LD_PRELOAD: appends a line to the file that SYNC_LOG names
// for each fsync of a file ("fsync file"), of a folder ("fsync folder") and each rename
// ("rename"), then does what was asked. Tests read from it the order in which a program
// makes a new file safe on the disk.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void log_line(const char* line) {
    const char* path = std::getenv("SYNC_LOG");
    if (path == nullptr) return;
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const ssize_t ignored = write(fd, line, __builtin_strlen(line));
    (void)ignored;
    close(fd);
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    struct stat st;
    log_line(fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? "fsync folder\n" : "fsync file\n");
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) {
    log_line("rename\n");
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}
