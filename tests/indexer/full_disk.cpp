// Loaded into a program with LD_PRELOAD: every write to a plain file fails with ENOSPC,
// as on a full disk. Pipes and terminals (the program's messages) are written as usual.
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        errno = ENOSPC;
        return -1;
    }
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    return real(fd, bytes, count);
}
