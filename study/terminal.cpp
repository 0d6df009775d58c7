// Escape sequences this program writes, all of them:
//   ESC [ H     cursor to the top-left corner
//   ESC [ 2 J   erase the whole screen (in the terminal's current colours)
// Nothing else: no colours, no modes, no queries, so nothing can be left behind.
#include "study/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr char kClearAndHome[] = "\x1b[H\x1b[2J";

// Signals whose default ends the program: the mode goes back first.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// Written before any handler is installed, read-only afterwards.
int tty_fd = -1;
struct termios saved_mode;
struct termios key_mode;
bool taken = false;
bool keyboard_ok = false;

// Shared with the signal handlers.
volatile sig_atomic_t key_mode_on = 0;
volatile sig_atomic_t interrupt_ignored = 0;

bool keyboard_gone = false;

// Only async-signal-safe calls below, down to the end of the handlers.

void leave_key_mode() {
    if (key_mode_on) {
        tcsetattr(tty_fd, TCSANOW, &saved_mode);
        key_mode_on = 0;
    }
}

void enter_key_mode() {
    // A program continued in the background must not change the mode of the
    // terminal that the shell now uses; the next `fg` brings another SIGCONT.
    if (!key_mode_on && tcgetpgrp(tty_fd) == getpgrp()) {
        if (tcsetattr(tty_fd, TCSANOW, &key_mode) == 0) key_mode_on = 1;
    }
}

void set_disposition(int sig, void (*handler)(int)) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int other : kEndSignals) sigaddset(&action.sa_mask, other);
    sigaddset(&action.sa_mask, SIGTSTP);
    sigaddset(&action.sa_mask, SIGCONT);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

void unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Gives the mode back, then ends the program by the same signal, as it would have.
void on_end_signal(int sig) {
    if (sig == SIGINT && interrupt_ignored) return;  // it came just as Ctrl+C was given up
    leave_key_mode();
    set_disposition(sig, SIG_DFL);
    unblock(sig);
    raise(sig);
}

// Ctrl+Z: the shell gets its mode back while the program is stopped.
void on_stop_signal(int) {
    const int saved_errno = errno;
    leave_key_mode();
    set_disposition(SIGTSTP, SIG_DFL);
    unblock(SIGTSTP);
    raise(SIGTSTP);  // stops here until SIGCONT
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    set_disposition(SIGTSTP, on_stop_signal);
    enter_key_mode();
    errno = saved_errno;
}

void on_continue_signal(int) {
    const int saved_errno = errno;
    enter_key_mode();
    errno = saved_errno;
}

// End of the async-signal-safe part.

bool disposition_is_default(int sig) {
    struct sigaction current;
    if (sigaction(sig, nullptr, &current) != 0) return false;
    return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
}

void install_handlers() {
    // A signal that was ignored when the program started (nohup, a background job)
    // stays ignored.
    for (int sig : kEndSignals)
        if (disposition_is_default(sig)) set_disposition(sig, on_end_signal);
    if (disposition_is_default(SIGTSTP)) set_disposition(SIGTSTP, on_stop_signal);
    set_disposition(SIGCONT, on_continue_signal);
}

void restore_at_exit() { leave_key_mode(); }

void make_key_mode() {
    key_mode = saved_mode;
    key_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // keys at once, without Enter
    key_mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // typed keys are not shown
    key_mode.c_lflag &= ~static_cast<tcflag_t>(ECHONL);  // not even a line feed
    key_mode.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);  // Ctrl+V, Ctrl+O are keys too
    // ISIG stays: Ctrl+C, Ctrl+\ and Ctrl+Z stay signals, never keys.
    key_mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL);   // Enter gives 13
    key_mode.c_iflag &= ~static_cast<tcflag_t>(INLCR);   // Ctrl+J gives 10
    key_mode.c_iflag &= ~static_cast<tcflag_t>(IGNCR);   // no carriage return is dropped
    key_mode.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);  // all eight bits (UTF-8)
    // Output flags stay: every line feed still reaches the screen as CR LF.
    key_mode.c_cc[VMIN] = 1;   // a read returns as soon as one byte is there
    key_mode.c_cc[VTIME] = 0;  // and waits for it without a timer (poll times waits)
}

bool write_all(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool terminal_is_dumb() {
    const char* term = std::getenv("TERM");
    return term != nullptr && std::strcmp(term, "dumb") == 0;
}

}  // namespace

bool terminal_take_keyboard() {
    if (taken) return keyboard_ok;
    taken = true;
    tty_fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty_fd < 0) return false;
    if (tcgetattr(tty_fd, &saved_mode) != 0) {
        close(tty_fd);
        tty_fd = -1;
        return false;
    }
    make_key_mode();
    std::atexit(restore_at_exit);
    install_handlers();
    if (tcsetattr(tty_fd, TCSANOW, &key_mode) == 0) key_mode_on = 1;
    keyboard_ok = true;
    return true;
}

unsigned terminal_window_columns() {
    const int candidates[] = {tty_fd, STDOUT_FILENO, STDERR_FILENO, STDIN_FILENO};
    for (int fd : candidates) {
        struct winsize size;
        if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    }
    return 0;
}

bool terminal_shows(int fd) { return isatty(fd) == 1; }

long terminal_read_keys(unsigned char* buffer, std::size_t size, int timeout_ms) {
    if (!keyboard_ok || keyboard_gone) return -1;
    for (;;) {
        struct pollfd watch = {tty_fd, POLLIN, 0};
        const int ready = poll(&watch, 1, timeout_ms);
        if (ready < 0 && errno == EINTR) continue;  // SIGCONT, SIGWINCH
        if (ready == 0) return 0;
        if (ready > 0 && (watch.revents & POLLIN)) {
            const ssize_t n = read(tty_fd, buffer, size);
            if (n > 0) return n;
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        }
        // End of input, hang-up, or an error: there is no keyboard any more.
        keyboard_gone = true;
        return -1;
    }
}

bool terminal_keys_waiting() {
    if (!keyboard_ok || keyboard_gone) return false;
    struct pollfd watch = {tty_fd, POLLIN, 0};
    if (poll(&watch, 1, 0) <= 0) return false;
    if (watch.revents & POLLIN) return true;
    keyboard_gone = true;  // hang-up or error
    return false;
}

bool terminal_clear() {
    if (terminal_is_dumb()) return false;
    int fd = tty_fd;
    if (fd < 0 && terminal_shows(STDOUT_FILENO)) fd = STDOUT_FILENO;
    if (fd < 0) return false;
    return write_all(fd, kClearAndHome, sizeof kClearAndHome - 1);
}

void terminal_ignore_interrupt() {
    interrupt_ignored = 1;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}
