// Loaded into study with LD_PRELOAD: the program's first fdatasync of a file open for
// writing (the index) fails as a failing disk would; every other one goes to the system.
// The pool, open for reading only, is synced at start-up before its check is noted.
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

extern "C" int fdatasync(int fd) {
    static int writable_calls = 0;
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && writable_calls++ == 0) {
        errno = EIO;
        return -1;
    }
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    return real != nullptr ? real(fd) : 0;
}
