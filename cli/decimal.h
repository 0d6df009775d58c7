// Decimal numbers as the programs' arguments and settings give them.
#pragma once

#include <cstddef>
#include <cstdint>

// Reads the decimal digits at `p` up to the first other character and moves `p` past
// them. The value stops growing at `cap` (below 10^18), so no run of digits can
// overflow it.
unsigned long read_digits(const char*& p, unsigned long cap);

// `text` as a whole decimal number: one digit or more and nothing else (no sign, no
// blank). Values past `cap` give `cap`. False for anything else.
bool parse_whole_number(const char* text, unsigned long cap, unsigned long& value);

// The cutoff of study and poolstat: right answers in a row that close a question.
inline constexpr std::int16_t kDefaultCutoff = 5;

// Reads `text` as typed: leading blanks and tabs skipped, an optional sign, then decimal
// digits up to the first other character (the rest is ignored; no digits read as 0).
// Stores the value and returns true when it lies from 1 to 32767; returns false otherwise.
bool parse_cutoff(const char* text, std::int16_t& cutoff);

// A seed of a draw (poolexam's exam, study's order): a whole number from 0 to
// 4294967295, as parse_whole_number reads it. False for anything else.
bool parse_seed(const char* text, std::uint32_t& seed);

// A number of questions of poolexam's exam and of the exam poolstat's chance to pass is
// for: a whole number from 1 to 32767, the most questions a pool holds. False for
// anything else, with `*out_of_range` (when given) true for a number above 32767.
bool parse_question_count(const char* text, std::size_t& count, bool* out_of_range = nullptr);

// A pass mark of poolexam's exam and of poolstat's chance to pass: a whole number from 1
// to 100, as parse_whole_number reads it. False for anything else.
bool parse_pass_percent(const char* text, int& percent);
