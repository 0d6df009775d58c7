// The JSON layout of published pools: an array of objects with the members id, question,
// answers (2 to 4 strings), answer or correct_letter (a letter) or correct (0 to 3), and
// optionally refs or reference, selfgraded, and figure or image (the name of a picture
// the question refers to). Other members are ignored; names are
// matched in any case. A question's `line` is its record number, 1 for the first.
#pragma once

#include <string_view>
#include <vector>

#include "poolconv/question.h"

// Arrays and objects nest at most this deep. A pool needs three levels (the array of
// records, a record, its answers); a few more leave room for members that are ignored.
inline constexpr int kMaxJsonDepth = 16;

// Reads every question of `input`. False, with the first fault added to `errors` (at the
// line for a syntax error or nesting too deep, at the record number otherwise), when the
// file cannot be followed or holds more questions than a pool may. A fault in the syntax
// anywhere in the file is the one reported, before any fault of a record.
bool read_json_pool(std::string_view input, std::vector<Question>& questions, std::vector<Problem>& errors);
