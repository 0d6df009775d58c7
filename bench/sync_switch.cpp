#include "bench/sync_switch.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<bool> skipped{false};

}  // namespace

void skip_fdatasync(bool skip) { skipped.store(skip, std::memory_order_relaxed); }

extern "C" int fdatasync(int fd) {
    return skipped.load(std::memory_order_relaxed) ? 0 : static_cast<int>(syscall(SYS_fdatasync, fd));
}
