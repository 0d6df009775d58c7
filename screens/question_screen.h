// The parts of a question's screen that the drill and the practice exam share: the
// date at the right edge of the header row, the rule under it, and the question's text
// copied out of the pool file. Through the console layer, like everything on screen.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string>

#include "index/record.h"

// The 24-character date text, e.g. "Sun Dec 20 02:03:14 2026" (day with a leading zero).
std::string format_date_text(const std::tm& local);
// The same into `text`, with its NUL, for screens that must not allocate.
inline constexpr std::size_t kDateTextBytes = 25;
void write_date_text(const std::tm& local, char (&text)[kDateTextBytes]);

// The current local date flush with the right edge of a header row that has taken
// `header_columns` so far: "%*.24s" with the room left on the row, so a header too wide
// for the screen is followed by the date directly, and a negative room pads the date
// on its right.
void print_date_at_right(int header_columns);

// A rule across the whole width of the screen, with no line end.
void print_rule();

// What follows a question's header row: the date at its right edge (the header has
// taken `header_columns`), the rule, the text and two line ends. False when the text
// could not be read, which has been reported ("Can't read this question.").
bool show_question_body(int header_columns, const IndexRecord& record, std::FILE* pool_stream);

// Reads key codes from `next_code` (read_key at a prompt) until `accepted` takes one,
// and returns it: a letter raised to upper case. Every other code rings the bell and is
// otherwise ignored; an extended key's two codes are one refused key, so that no escape
// sequence's final letter can answer. 'X' when there is no keyboard any more: refusing
// keys forever would hang.
int read_accepted_key(bool (*accepted)(int key), int (*next_code)());

// Drains the keyboard, shows `prompt` and waits for a key (both codes of an extended
// one). False for X (either case) and when there is no keyboard any more.
bool key_goes_on(const char* prompt);

// A graded answer that could not be saved at once: the message, with its bells, and a
// key pause without a prompt.
void report_unsaved_answer();

// Copies the question's text out of `pool_stream` to the screen: read whole, then shown
// as UTF-8 when all of it is UTF-8, else as code page 437. False when it could not be
// read whole (nothing, or only the start of it, is shown); the caller reports it. A
// text of 0 bytes or fewer is nothing to show.
bool show_question_text(const IndexRecord& record, std::FILE* pool_stream);
