// Writes questions in the pool format: a header line "ID L", the question's text, the
// figure it refers to as "(Figure: name)", its reference in brackets, one entry per
// answer ("A. text"), every line word-wrapped, and exactly two blank lines between
// questions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pool/format.h"
#include "poolconv/question.h"

inline constexpr std::size_t kDefaultWidth = 79;

// Wraps the words of `text` (anything between blanks) into lines of at most `width`
// columns and kMaxLineBytes bytes. The first line starts with `first_prefix`, the others
// with `next_prefix`; words are joined by one space. A word that does not fit on a line
// of its own stands alone on its line. Returns false, with "a word of N bytes does not
// fit on a pool line of 511 bytes: " and the word's first characters in `*err`, when a
// word with its prefix holds more than kMaxLineBytes bytes.
bool wrap_words(std::string_view text, std::size_t width, std::string_view first_prefix,
                std::string_view next_prefix, std::vector<std::string>& lines, std::string* err);

// Appends the pool form of one checked question to `out`, header line included. Returns
// false with the reason in `*err` when it cannot be written within the pool's limits.
bool render_question(const Question& q, std::size_t width, std::string& out, std::string* err);

// The whole pool file. Each question that cannot be written adds a Problem at its line.
bool render_pool(const std::vector<Question>& questions, std::size_t width, std::string& out,
                 std::vector<Problem>& errors);
