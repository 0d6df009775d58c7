// The question screen: header line, date at the right edge, rule, and the text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "common/index_record.h"

// The 24-character date text, e.g. "Sun Dec 20 02:03:14 2026" (day with a leading zero).
std::string format_date_text(const std::tm& local);
// The same into `text`, with its NUL, for the display, which must not allocate.
inline constexpr std::size_t kDateTextBytes = 25;
void write_date_text(const std::tm& local, char (&text)[kDateTextBytes]);

// Clears the screen and shows the question of `record`, its text copied byte for byte
// from `pool_stream`. False when the text could not be read, which has been reported.
bool show_question(std::int16_t open_count, const IndexRecord& record, std::FILE* pool_stream);
