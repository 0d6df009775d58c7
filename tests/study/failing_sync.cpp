// Loaded into study with LD_PRELOAD: the program's first fdatasync fails as a failing
// disk would, every later one goes to the system.
#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

extern "C" int fdatasync(int fd) {
    static int calls = 0;
    if (calls++ == 0) {
        errno = EIO;
        return -1;
    }
    using Sync = int (*)(int);
    static const Sync real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    return real != nullptr ? real(fd) : 0;
}
