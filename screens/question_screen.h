// The parts of a question's screen that the drill and the practice exam share: the
// date at the right edge of the header row, the rule under it, and the question's text
// copied out of the pool file. Through the console layer, like everything on screen.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string>

#include "common/index_record.h"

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

// Copies the question's text out of `pool_stream` to the screen: read whole, then shown
// as UTF-8 when all of it is UTF-8, else as code page 437. False when it could not be
// read whole (nothing, or only the start of it, is shown); the caller reports it. A
// text of 0 bytes or fewer is nothing to show.
bool show_question_text(const IndexRecord& record, std::FILE* pool_stream);
