// The cutoff argument of study and poolstat: right answers in a row that close a question.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kDefaultCutoff = 5;

// Reads `text` as typed: leading blanks and tabs skipped, an optional sign, then decimal
// digits up to the first other character (the rest is ignored; no digits read as 0).
// Stores the value and returns true when it lies from 1 to 32767; returns false otherwise.
bool parse_cutoff(const char* text, std::int16_t& cutoff);
