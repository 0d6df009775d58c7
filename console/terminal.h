// The one place that knows POSIX terminals: /dev/tty, its mode, the signals that
// must give that mode back, the window size, waiting for key bytes, the clear.
#pragma once

#include <cstddef>
#include <string>

enum class KeyboardResult {
    taken,        // keys come one at a time, without echo
    no_terminal,  // there is no terminal to read keys from; the program still runs
    failed,       // there is a terminal, but its mode could not be set: see the message
};

// Opens the controlling terminal for keys and sets it to key-at-a-time mode (no
// echo, no Enter needed, Ctrl+C still a signal) for the rest of the run. The saved
// mode comes back on every way out: a normal end, a deadly signal, Ctrl+Z (and the
// key mode again on SIGCONT). On `failed`, `*err` says what went wrong (a line) and
// the terminal is left as it was.
KeyboardResult terminal_take_keyboard(std::string* err);
// The size of the terminal's window: false when no terminal reports one.
bool terminal_window_size(unsigned* cols, unsigned* rows);
// Whether the character set of the user's locale (LC_ALL, LC_CTYPE, LANG) is UTF-8.
bool terminal_charset_is_utf8();
// Whether file descriptor `fd` writes to a terminal.
bool terminal_shows(int fd);

// What a wait for key bytes came to.
enum class KeysRead {
    keys,            // `count` bytes were read, 1 and up
    time_out,        // the time ran out
    screen_changed,  // the screen must be drawn again first (terminal_take_screen_changes)
    gone,            // no key can be had any more; this holds for good and comes at once
};
struct KeyBytes {
    KeysRead outcome = KeysRead::gone;
    std::size_t count = 0;
};

// Waits up to `timeout_ms` (-1: as long as it takes) for key bytes and reads up to
// `size` of them. The keyboard is gone with no terminal, at the end of its input, at a
// hang-up, or when the key mode could not be set again after the program was continued.
KeyBytes terminal_read_keys(unsigned char* buffer, std::size_t size, int timeout_ms);

// Whether the program runs in the terminal's foreground: only then is the screen its
// own to draw on (after Ctrl+Z and bg the shell has it).
bool terminal_in_foreground();

// What happened to the screen since the last call, as kTerminal* bits; clears them.
inline constexpr unsigned kTerminalResumed = 1;  // continued after a stop (Ctrl+Z, fg)
inline constexpr unsigned kTerminalResized = 2;  // the window has a new size
unsigned terminal_take_screen_changes();
// True when key bytes can be read without waiting.
bool terminal_keys_waiting();
// Why the keyboard was given up while keys were still being read (a line), or an
// empty text when it was not: the key mode could not be set again after the program
// was continued, so keys would echo and wait for Enter.
std::string terminal_keyboard_lost();

// Whether the terminal can be cleared and drawn on again: there is one, and it does not
// say that it understands no escape sequences.
bool terminal_can_clear();

// Blanks the screen and homes the cursor, on the terminal itself even when standard
// output goes elsewhere. False when nothing could be written (no terminal, or one
// that says it understands no escape sequences).
bool terminal_clear();

// Puts the cursor at the start of `row` (from 0), on the terminal itself as
// terminal_clear does. False when nothing could be written.
bool terminal_cursor_to_row(int row);

// Ctrl+C is ignored from now on, for the rest of the run. False when the system
// refused.
bool terminal_ignore_interrupt();

// The signals that end a program, for a new file that must not outlive it (what
// files/new_file_guard.h installs). terminal_hold_ending_signals holds back those that
// come from outside (Ctrl+C, kill, a closed pipe, a hang-up, a timer) until the matching
// terminal_release_ending_signals, where one that came meanwhile acts; holds may nest.
// terminal_remove_on_ending_signal makes every signal that ends the program (those, and
// a fault or an abort) remove `path` first, until terminal_forget_ending_signal_removal;
// one path at a time, and a signal the program ignores or handles itself stays as it is.
void terminal_hold_ending_signals();
void terminal_release_ending_signals();
void terminal_remove_on_ending_signal(const char* path);
void terminal_forget_ending_signal_removal();
