// The JSON layout of published pools: an array of objects with the members id, question,
// answers (2 to 4 strings), answer or correct_letter (a letter) or correct (0 to 3), and
// optionally refs or reference and selfgraded. Other members are ignored; names are
// matched in any case. A question's `line` is its record number, 1 for the first.
#pragma once

#include <string_view>
#include <vector>

#include "poolconv/question.h"

// Reads every question of `input`. False, with the first fault in `problem` (at the line
// for a syntax error, at the record number otherwise), when the file cannot be followed.
bool read_json_pool(std::string_view input, std::vector<Question>& questions, Problem& problem);
