// The plain-text layout of published pools:
//
//   LAMP07 (C) [12.3]       header: ID, answer letter in parentheses, optional reference
//   Which unit ...?         the question's line or lines
//   A. Volt                 answer lines: letter, dot, blank
//   B. Watt
//   ~~                      optional end mark
//
// A question ends at a line holding only "~~", at a blank line followed by the next
// header line, or at the end of the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "poolconv/question.h"

struct TextHeader {
    std::string id;
    char answer_letter = 0;
    std::string reference;  // inside the brackets; empty when the line has none
};

// True when `line` has the shape of a header line; the ID is not checked here.
bool parse_text_header(std::string_view line, TextHeader& header);

// Reads every question of `input`. False, with the first fault added to `errors`, when
// the layout cannot be followed.
bool read_text_pool(std::string_view input, std::vector<Question>& questions, std::vector<Problem>& errors);
