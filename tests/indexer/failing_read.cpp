// Loaded into indexer with LD_PRELOAD: the second block read of a pool (a file whose
// name ends in .txt) fails with EIO, as a failing disk would, after the first one has
// given its bytes. The pool's descriptor is pointed at /proc/self/mem, whose first
// page is never mapped, so the system itself reports the error and the stream's error
// flag is set as for any failed read.
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

bool is_pool(std::FILE* stream) {
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fileno(stream));
    const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
    return length > 4 && std::strncmp(path + length - 4, ".txt", 4) == 0;
}

}  // namespace

extern "C" std::size_t fread(void* buffer, std::size_t size, std::size_t count, std::FILE* stream) {
    static int pool_reads = 0;
    if (is_pool(stream) && ++pool_reads == 2) {
        const int failing = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        if (failing >= 0) {
            dup2(failing, fileno(stream));
            close(failing);
        }
    }
    using Read = std::size_t (*)(void*, std::size_t, std::size_t, std::FILE*);
    static const Read real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "fread"));
    return real != nullptr ? real(buffer, size, count, stream) : 0;
}
