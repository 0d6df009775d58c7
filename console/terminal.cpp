// Escape sequences this program writes, all of them:
//   ESC [ H     cursor to the top-left corner
//   ESC [ 2 J   erase the whole screen (in the terminal's current colours)
//   ESC [ r H   cursor to the start of row r (from 1): the last row under a figure
// Nothing else of our own: no colours, no modes, no queries, so nothing can be left
// behind. A figure's own rows (character art, an image) come drawn by Chafa, each of
// them leaving the terminal's colours as they were.
#include "console/terminal.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr char kClearAndHome[] = "\x1b[H\x1b[2J";
// How often a program in the background looks whether it is in the foreground again.
constexpr int kBackgroundLookMs = 100;

// Signals whose default ends the program: the mode goes back first.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// The terminal's state for the run. Its first part is written before any handler is
// installed and only read afterwards; the flags are shared with the handlers.
struct Terminal {
    int fd = -1;
    struct termios saved_mode;
    struct termios key_mode;
    bool taken = false;
    KeyboardResult result = KeyboardResult::no_terminal;
    bool keyboard_gone = false;
    bool in_background = false;  // the last wait for keys found the program in the background

    volatile sig_atomic_t key_mode_on = 0;
    volatile sig_atomic_t interrupt_ignored = 0;
    // The key mode could not be set again after SIGCONT; errno of the failure.
    volatile sig_atomic_t mode_lost_errno = 0;
    // The screen must be drawn again: the program was continued, the window resized.
    volatile sig_atomic_t resumed = 0;
    volatile sig_atomic_t resized = 0;
    // Written by the handlers so that a wait for keys wakes up at once, whenever the
    // signal comes (the self-pipe trick).
    int wake_read = -1;
    int wake_write = -1;
};

Terminal tty;

// Only async-signal-safe calls below, down to the end of the handlers.

void leave_key_mode() {
    if (tty.key_mode_on) {
        tcsetattr(tty.fd, TCSANOW, &tty.saved_mode);
        tty.key_mode_on = 0;
    }
}

void enter_key_mode() {
    // A program continued in the background must not change the mode of the
    // terminal that the shell now uses; the next `fg` brings another SIGCONT.
    if (!tty.key_mode_on && tcgetpgrp(tty.fd) == getpgrp()) {
        if (tcsetattr(tty.fd, TCSANOW, &tty.key_mode) == 0)
            tty.key_mode_on = 1;
        else
            tty.mode_lost_errno = errno != 0 ? errno : EIO;
    }
}

bool set_disposition(int sig, void (*handler)(int)) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int other : kEndSignals) sigaddset(&action.sa_mask, other);
    sigaddset(&action.sa_mask, SIGTSTP);
    sigaddset(&action.sa_mask, SIGCONT);
    action.sa_flags = SA_RESTART;
    return sigaction(sig, &action, nullptr) == 0;
}

void unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void wake_up() {
    if (tty.wake_write >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t ignored = write(tty.wake_write, &byte, 1);
    }
}

// Gives the mode back, then ends the program by the same signal, as it would have.
void on_end_signal(int sig) {
    if (sig == SIGINT && tty.interrupt_ignored) return;  // it came just as Ctrl+C was given up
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
    tty.resumed = 1;
    wake_up();
    errno = saved_errno;
}

void on_continue_signal(int) {
    const int saved_errno = errno;
    enter_key_mode();
    tty.resumed = 1;
    wake_up();
    errno = saved_errno;
}

void on_window_change(int) {
    const int saved_errno = errno;
    tty.resized = 1;
    wake_up();
    errno = saved_errno;
}

// End of the async-signal-safe part.

bool disposition_is_default(int sig, bool& is_default) {
    struct sigaction current;
    if (sigaction(sig, nullptr, &current) != 0) return false;
    is_default = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
    return true;
}

// A signal that was ignored when the program started (nohup, a background job)
// stays ignored.
bool install_handler(int sig, void (*handler)(int)) {
    bool is_default = false;
    if (!disposition_is_default(sig, is_default)) return false;
    return !is_default || set_disposition(sig, handler);
}

bool install_handlers() {
    for (int sig : kEndSignals)
        if (!install_handler(sig, on_end_signal)) return false;
    return install_handler(SIGTSTP, on_stop_signal) && set_disposition(SIGCONT, on_continue_signal) &&
           set_disposition(SIGWINCH, on_window_change);
}

// Both ends of the wake-up pipe never block: a handler must not wait, and a full pipe
// has woken the reader already.
bool make_wake_pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    tty.wake_read = ends[0];
    tty.wake_write = ends[1];
    return true;
}

void drain_wake_pipe() {
    char bytes[64];
    while (read(tty.wake_read, bytes, sizeof bytes) > 0) {
    }
}

void restore_at_exit() { leave_key_mode(); }

void make_key_mode() {
    tty.key_mode = tty.saved_mode;
    tty.key_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // keys at once, without Enter
    tty.key_mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // typed keys are not shown
    tty.key_mode.c_lflag &= ~static_cast<tcflag_t>(ECHONL);  // not even a line feed
    tty.key_mode.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);  // Ctrl+V, Ctrl+O are keys too
    // ISIG stays: Ctrl+C, Ctrl+\ and Ctrl+Z stay signals, never keys.
    tty.key_mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL);   // Enter gives 13
    tty.key_mode.c_iflag &= ~static_cast<tcflag_t>(INLCR);   // Ctrl+J gives 10
    tty.key_mode.c_iflag &= ~static_cast<tcflag_t>(IGNCR);   // no carriage return is dropped
    tty.key_mode.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);  // all eight bits (UTF-8)
    // Output flags stay: every line feed still reaches the screen as CR LF.
    tty.key_mode.c_cc[VMIN] = 1;   // a read returns as soon as one byte is there
    tty.key_mode.c_cc[VTIME] = 0;  // and waits for it without a timer (poll times waits)
}

bool write_all(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {  // the terminal's fd does not block: wait for room
                struct pollfd room = {fd, POLLOUT, 0};
                if (poll(&room, 1, -1) < 0 && errno != EINTR) return false;
                continue;
            }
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

KeyboardResult give_up(const char* what, std::string* err) {
    *err = std::string("The terminal cannot be set to read single keys (") + what + ": " +
           std::strerror(errno) + ")\n";
    close(tty.fd);
    tty.fd = -1;
    return KeyboardResult::failed;
}

KeyboardResult take_keyboard(std::string* err) {
    // Reads never block: a read that a stop in the background interrupted goes back to
    // the wait, which wakes for the redraw after fg instead of waiting for a key.
    tty.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (tty.fd < 0) return KeyboardResult::no_terminal;
    if (tcgetattr(tty.fd, &tty.saved_mode) != 0) {
        close(tty.fd);
        tty.fd = -1;
        return KeyboardResult::no_terminal;
    }
    make_key_mode();
    if (!make_wake_pipe()) return give_up("pipe", err);
    if (!install_handlers()) return give_up("sigaction", err);
    // Without the restore at exit, a program ended by exit() would leave keys unechoed.
    if (std::atexit(restore_at_exit) != 0) {
        errno = ENOMEM;  // its one cause, which atexit does not set
        return give_up("atexit", err);
    }
    if (tcsetattr(tty.fd, TCSANOW, &tty.key_mode) != 0) return give_up("tcsetattr", err);
    tty.key_mode_on = 1;
    return KeyboardResult::taken;
}

bool keyboard_usable() { return tty.result == KeyboardResult::taken && !tty.keyboard_gone; }

}  // namespace

KeyboardResult terminal_take_keyboard(std::string* err) {
    if (tty.taken) return tty.result;
    tty.taken = true;
    tty.result = take_keyboard(err);
    return tty.result;
}

bool terminal_window_size(unsigned* cols, unsigned* rows) {
    const int candidates[] = {tty.fd, STDOUT_FILENO, STDERR_FILENO, STDIN_FILENO};
    for (int fd : candidates) {
        struct winsize size;
        if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
            *cols = size.ws_col;
            *rows = size.ws_row;
            return true;
        }
    }
    return false;
}

bool terminal_charset_is_utf8() {
    // The program itself keeps the C locale: only the character set is asked for.
    const char* previous = setlocale(LC_CTYPE, nullptr);
    const std::string kept = previous != nullptr ? previous : "C";
    if (setlocale(LC_CTYPE, "") == nullptr) return false;
    const char* codeset = nl_langinfo(CODESET);
    const bool utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    setlocale(LC_CTYPE, kept.c_str());
    return utf8;
}

bool terminal_shows(int fd) { return isatty(fd) == 1; }

KeyBytes terminal_read_keys(unsigned char* buffer, std::size_t size, int timeout_ms) {
    if (!keyboard_usable()) return {};
    for (;;) {
        if (tty.mode_lost_errno != 0) {
            tty.keyboard_gone = true;
            return {};
        }
        if (tty.resumed || tty.resized) return {KeysRead::screen_changed};
        // A job continued in the background and then brought to the foreground may get
        // no signal for it (a shell's fg of a running job): while in the background the
        // wait looks at the foreground every kBackgroundLookMs, and coming back counts as
        // a continue.
        const bool background = tcgetpgrp(tty.fd) != getpgrp();
        if (!background && tty.in_background) {
            tty.in_background = false;
            enter_key_mode();
            tty.resumed = 1;
            continue;
        }
        tty.in_background = background;
        const int wait = background && (timeout_ms < 0 || timeout_ms > kBackgroundLookMs) ? kBackgroundLookMs : timeout_ms;
        struct pollfd watch[2] = {{tty.fd, POLLIN, 0}, {tty.wake_read, POLLIN, 0}};
        const int ready = poll(watch, 2, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0 && background && timeout_ms < 0) continue;
        if (ready == 0) return {KeysRead::time_out};
        if (ready > 0 && (watch[1].revents & POLLIN)) {
            drain_wake_pipe();
            continue;
        }
        if (ready > 0 && (watch[0].revents & POLLIN)) {
            const ssize_t n = read(tty.fd, buffer, size);
            if (n > 0) return {KeysRead::keys, static_cast<std::size_t>(n)};
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        }
        // End of input, hang-up, or an error: there is no keyboard any more.
        tty.keyboard_gone = true;
        return {};
    }
}

bool terminal_in_foreground() { return tty.fd >= 0 && tcgetpgrp(tty.fd) == getpgrp(); }

unsigned terminal_take_screen_changes() {
    unsigned changes = 0;
    if (tty.resumed) changes |= kTerminalResumed;
    if (tty.resized) changes |= kTerminalResized;
    tty.resumed = 0;
    tty.resized = 0;
    return changes;
}

bool terminal_keys_waiting() {
    if (!keyboard_usable()) return false;
    struct pollfd watch = {tty.fd, POLLIN, 0};
    if (poll(&watch, 1, 0) <= 0) return false;
    if (watch.revents & POLLIN) return true;
    tty.keyboard_gone = true;  // hang-up or error
    return false;
}

std::string terminal_keyboard_lost() {
    if (tty.mode_lost_errno == 0) return "";
    return std::string("The terminal cannot be set to read single keys again (tcsetattr: ") +
           std::strerror(tty.mode_lost_errno) + ")\n";
}

bool terminal_can_clear() { return !terminal_is_dumb() && (tty.fd >= 0 || terminal_shows(STDOUT_FILENO)); }

bool terminal_clear() {
    if (terminal_is_dumb()) return false;
    int fd = tty.fd;
    if (fd < 0 && terminal_shows(STDOUT_FILENO)) fd = STDOUT_FILENO;
    if (fd < 0) return false;
    return write_all(fd, kClearAndHome, sizeof kClearAndHome - 1);
}

bool terminal_cursor_to_row(int row) {
    if (terminal_is_dumb()) return false;
    int fd = tty.fd;
    if (fd < 0 && terminal_shows(STDOUT_FILENO)) fd = STDOUT_FILENO;
    if (fd < 0) return false;
    char sequence[32];
    const int length = std::snprintf(sequence, sizeof sequence, "\x1b[%dH", row + 1);
    return write_all(fd, sequence, static_cast<std::size_t>(length));
}

bool terminal_ignore_interrupt() {
    tty.interrupt_ignored = 1;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGINT, &action, nullptr) == 0;
}

namespace {

// The signals whose default action ends the program: those sent from outside it, which
// can be held back, and those of its own faults, which cannot.
constexpr int kFromOutside[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM,
                                SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
constexpr int kOwnFaults[] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGSYS};

int holds = 0;
sigset_t mask_before_holds;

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

void terminal_hold_ending_signals() {
    if (holds++ > 0) return;
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kFromOutside) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &mask_before_holds);
}

void terminal_release_ending_signals() {
    if (holds == 0 || --holds > 0) return;
    sigprocmask(SIG_SETMASK, &mask_before_holds, nullptr);
}

void terminal_remove_on_ending_signal(const char* path) {
    take_over_once();
    pending = 0;
    const std::size_t size = std::strlen(path);
    if (size >= sizeof pending_path) return;
    std::memcpy(pending_path, path, size + 1);
    pending = 1;
}

void terminal_forget_ending_signal_removal() { pending = 0; }
