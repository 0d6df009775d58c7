// Loaded into a program with LD_PRELOAD: the system refuses what the program asks of it
// after its start. With REFUSE_INTERRUPT set, Ctrl+C cannot be ignored (EPERM); once the
// file named by REFUSE_MODE_AFTER exists, the terminal's mode cannot be set (EINVAL), as
// for a program continued after a stop on a terminal that no longer lets it.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool mode_refused() {
    const char* marker = std::getenv("REFUSE_MODE_AFTER");
    return marker != nullptr && access(marker, F_OK) == 0;
}

}  // namespace

extern "C" int sigaction(int signum, const struct sigaction* action, struct sigaction* old) {
    if (signum == SIGINT && action != nullptr && action->sa_handler == SIG_IGN && std::getenv("REFUSE_INTERRUPT")) {
        errno = EPERM;
        return -1;
    }
    using Real = int (*)(int, const struct sigaction*, struct sigaction*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "sigaction"));
    return real(signum, action, old);
}

extern "C" int tcsetattr(int fd, int when, const struct termios* mode) {
    if (mode_refused()) {
        errno = EINVAL;
        return -1;
    }
    using Real = int (*)(int, int, const struct termios*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "tcsetattr"));
    return real(fd, when, mode);
}
