// first_screen: the wall time from starting a program on a terminal of its own to the
// moment TEXT shows on that terminal, for the whole-process benchmarks. The terminal is
// a pseudo-terminal of 80 columns and 25 rows that first_screen opens itself and makes
// the program's controlling terminal and standard input, output and error; nobody else's
// terminal, and no standard input of first_screen's, is needed. A program still running
// once TEXT has shown (study waits for a key) is ended with SIGTERM, and with SIGKILL
// when that has not ended it within 10 seconds. It prints the microseconds, and ends
// with status 0 when TEXT showed within 10 seconds and the program ended by itself with
// status 0 or by that SIGTERM; otherwise with status 1 and, on standard error, what the
// terminal showed.
//
//   first_screen TEXT PROGRAM [ARGUMENT...]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr int kWaitMilliseconds = 10000;

long long now_microseconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// The master side of a new pseudo-terminal of 80 x 25, and the name of its other side.
int open_terminal(std::string& slave_name) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    const char* name = ptsname(master);
    if (name == nullptr) return -1;
    slave_name = name;
    struct winsize size = {};
    size.ws_row = 25;
    size.ws_col = 80;
    if (ioctl(master, TIOCSWINSZ, &size) != 0) return -1;
    return master;
}

// In the child: a session of its own whose controlling terminal is the slave side.
[[noreturn]] void run_on_terminal(const std::string& slave_name, char** program) {
    if (setsid() < 0) _exit(126);
    const int slave = open(slave_name.c_str(), O_RDWR);
    if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(126);
    for (int fd = 0; fd <= 2; ++fd)
        if (dup2(slave, fd) < 0) _exit(126);
    if (slave > 2) close(slave);
    execvp(program[0], program);
    _exit(127);
}

// Reads what the terminal shows into `seen` until it holds `text`, the program's side
// is closed, or the wait runs out. True when the text showed.
bool wait_for_text(int master, const char* text, std::string& seen) {
    const long long deadline = now_microseconds() + kWaitMilliseconds * 1000LL;
    char bytes[4096];
    for (;;) {
        if (seen.find(text) != std::string::npos) return true;
        const long long left = deadline - now_microseconds();
        if (left <= 0) return false;
        struct pollfd watch = {master, POLLIN, 0};
        const int ready = poll(&watch, 1, static_cast<int>(left / 1000) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = read(master, bytes, sizeof bytes);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;  // EIO: every copy of the other side is closed
        seen.append(bytes, static_cast<std::size_t>(n));
    }
}

// The rest of the program's output is read and dropped, so that it never waits for room
// on the terminal, until every copy of the other side is closed or the wait runs out.
void drain(int master) {
    const long long deadline = now_microseconds() + kWaitMilliseconds * 1000LL;
    char bytes[4096];
    while (now_microseconds() < deadline) {
        struct pollfd watch = {master, POLLIN, 0};
        if (poll(&watch, 1, 100) < 0 && errno != EINTR) return;
        if (!(watch.revents & (POLLIN | POLLHUP))) continue;
        const ssize_t n = read(master, bytes, sizeof bytes);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;
    }
}

// Ends the program's process group (the program and anything it started) with SIGTERM,
// or with SIGKILL when it is still there after the wait, and returns its wait status.
int end_program(pid_t child, int master) {
    kill(-child, SIGTERM);
    drain(master);
    int status = 0;
    for (int tries = 0; tries < kWaitMilliseconds / 10; ++tries) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) return status;
        if (ended < 0 && errno != EINTR) return status;
        usleep(10000);
    }
    kill(-child, SIGKILL);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Usage:\n\t%s TEXT PROGRAM [ARGUMENT...]\n", argc > 0 ? argv[0] : "first_screen");
        return 2;
    }
    const char* const text = argv[1];
    std::string slave_name;
    const int master = open_terminal(slave_name);
    if (master < 0) {
        std::perror("first_screen: pseudo-terminal");
        return 2;
    }
    std::fflush(stdout);
    const long long start = now_microseconds();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("first_screen: fork");
        return 2;
    }
    if (child == 0) run_on_terminal(slave_name, argv + 2);
    std::string seen;
    const bool shown = wait_for_text(master, text, seen);
    const long long elapsed = now_microseconds() - start;

    const int status = end_program(child, master);
    close(master);
    const bool ended_well = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                            (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    if (!shown || !ended_well) {
        std::fprintf(stderr, "first_screen: %s %s (%s %d); the terminal showed:\n%s\n", argv[2],
                     shown ? "showed the text" : "did not show the text",
                     WIFSIGNALED(status) ? "signal" : "status",
                     WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status), seen.c_str());
        return 1;
    }
    std::printf("%lld\n", elapsed);
    return 0;
}
