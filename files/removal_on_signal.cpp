#include "files/removal_on_signal.h"

#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

// The signals whose default action ends the program: those sent from outside it, which
// can be held back, and those of its own faults, which cannot.
constexpr int kFromOutside[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM,
                                SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
constexpr int kOwnFaults[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS};

// What the handler removes; it reads nothing else. A path that the system took for a
// file's name fits.
char pending_path[PATH_MAX];
volatile sig_atomic_t pending = 0;

extern "C" void remove_pending_and_end(int signal) {
    if (pending != 0) unlink(pending_path);
    // The handler was reset to the default action as it was entered, and the signal is
    // not blocked inside it: raised again, it ends the program as it would have.
    raise(signal);
}

void take_over(int signal) {
    struct sigaction old;
    if (sigaction(signal, nullptr, &old) != 0) return;
    if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = remove_pending_and_end;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signal, &action, nullptr);
}

void take_over_once() {
    static bool taken = false;
    if (taken) return;
    taken = true;
    for (const int signal : kFromOutside) take_over(signal);
    for (const int signal : kOwnFaults) take_over(signal);
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kFromOutside) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void remove_on_signal(const std::string& path) {
    take_over_once();
    pending = 0;
    if (path.size() >= sizeof pending_path) return;
    std::memcpy(pending_path, path.c_str(), path.size() + 1);
    pending = 1;
}

void forget_on_signal() { pending = 0; }
