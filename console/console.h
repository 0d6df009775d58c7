// The console layer: the only way the drill reaches the screen and the keyboard.
// Nothing above this header knows about termios, escape sequences or signals.
#pragma once

#include <cstddef>

// Takes the terminal for the rest of the run (keys without echo and without Enter) and
// reads its width (the window's, else a positive COLUMNS, else 80). Called once, after
// the index is loaded and before the first banner. Without a terminal the program
// still runs: every pause ends at once and read_key answers -1. False, with the reason
// reported on standard error, when there is a terminal whose mode cannot be set: the
// program must not go on as if keys were read one at a time without echo.
bool capture_console();
// Columns of the screen, read by capture_console; 0 before it.
unsigned short screen_cols();
// Sets the width as capture_console would have found it, for programs and tests that
// draw screens without a terminal.
void set_screen_cols(unsigned short cols);
// The second code of an extended key that read_key has not handed out yet; 0 for none.
unsigned char pending_code();
// Blanks the whole screen and puts the cursor in the top-left corner.
void clear_screen();
// Clears the screen and draws the title box centred in the first three rows.
void draw_banner();
// Throws away every key typed ahead; returns at once when none is waiting.
void drain_keyboard();
// Drains the keyboard, shows `prompt` (nullptr: none) and waits for one key.
void pause_for_key(const char* prompt);
// 255 when a key code can be had without waiting, else 0.
int key_waiting();
// The next key code, 0 to 255, waiting for it; -1 when the keyboard cannot be read,
// which then holds for good (every later call answers -1 at once).
int read_key();

// Output. Everything the drill shows goes through these, never straight to the
// standard streams, so the layer knows the cursor's column (a row filled to the last
// column wraps before the next output, even a line end) and can put code page 437
// characters on a UTF-8 terminal. Nothing is held back: each call's text has reached
// its stream when the call returns. Each returns the number of screen columns its
// characters take (one per code page 437 character; control characters take none).

// Program text (a printf format) to standard output, bytes as they stand.
int console_print(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Program text (a printf format) to standard error.
int console_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One program character of code page 437 (box lines, triangles) to standard output.
// Codes 7, 8, 9, 10 and 13 act as bell, backspace, tab, line feed, carriage return.
int console_glyph(unsigned char cp437);
// The same character `count` times over, in one write.
int console_glyphs(unsigned char cp437, unsigned count);
// The character across the whole width of the screen, with no line end: a rule. Drawn
// again for the new width when the window changes.
int console_rule(unsigned char cp437);
// `text` (at most 24 characters of it) flush with the right edge of a row whose first
// `used_columns` columns are taken: printed as "%*.24s" with the room left, so that a
// row too full is followed by the text directly and a negative room pads it on the
// right. Made again for the new width when the window changes.
int console_flush_right(const char* text, int used_columns);
// Bytes from the pool (a question ID, a whole question text) to standard output,
// decided for all of them at once: as UTF-8 when they are valid UTF-8, else every byte
// from 0x80 up as its code page 437 character. Control codes other than the five above
// show as their glyphs, so that a pool file cannot send escape sequences to the
// terminal. On a terminal whose locale is not UTF-8 every character is sent as ASCII.
int console_pool_text(const char* bytes, std::size_t count);

// From now on Ctrl+C does not end the program (until it ends).
void console_ignore_interrupt();
